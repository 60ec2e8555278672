/*
 * Drives a text field the way a player would: taps, injected text and named keys go into the input
 * system, and the field's text, label, placeholder, focus and caret are read back. The fixture
 * records text-input switches, value changes and submits as lists, so the tests can check their
 * order and count. Focus is known to both the field and the input system, and the two must agree
 * after a tap, a key, hiding or destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// Members are built in the order they are declared, and several need the ones above them. The
// lists stand before the subscriptions that push into them, so on destruction the subscriptions
// end first.
struct Field : ::testing::Test {
  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  GameObject& object = MakeField();
  InputField& field = object.AddComponent<InputField>();
  GameObject& text = object.AddChild("Text");
  Label& label = text.AddComponent<Label>();
  GameObject& hint = object.AddChild("Placeholder");
  std::vector<bool> textInput;
  std::vector<std::string> changes, submits;
  Subscription a = input.OnTextInputChanged.Subscribe([this](bool on) { textInput.push_back(on); });
  Subscription b = field.OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
  Subscription c = field.OnSubmit.Subscribe([this](const std::string& t) { submits.push_back(t); });

  GameObject& MakeField() {
    GameObject& o = scene.Root().AddChild("Name");
    o.Transform().Place({0, 0}, {100, 100}, {600, 100});
    o.AddComponent<Image>();
    return o;
  }
  void SetUp() override {
    // The label and placeholder are linked before the first step, so the field has both by the
    // time the scene runs.
    field.textLabel = &label;
    field.placeholder = &hint;
    scene.Step(Scene::kFixedStep);
  }
  // Press and release at one point with no step between them, so the tests expect focus to change
  // without waiting for a frame. The field covers x 100..700 and y 100..200.
  void Tap(Vec2 at) {
    input.PointerDown(at);
    input.PointerUp(at);
  }
};

TEST_F(Field, ATapFocusesItAndTypingArabicShowsInItsLabel) {
  EXPECT_TRUE(hint.ActiveSelf());
  Tap({200, 150});
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(input.Focused(), &field);

  input.InjectText("سا");
  input.InjectText("رة");
  EXPECT_EQ(field.Text(), "سارة");
  EXPECT_EQ(label.Text(), "سارة");
  EXPECT_FALSE(hint.ActiveSelf());
  // The caret index counts bytes, not letters: four Arabic letters of two bytes each put it at 8.
  EXPECT_EQ(field.CaretIndex(), field.Text().size());
  // One change for each injected piece, carrying the whole text so far and not just the new part.
  EXPECT_EQ(changes, (std::vector<std::string>{"سا", "سارة"}));
}

TEST_F(Field, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* text;
    const char* after;
  };
  const Case cases[] = {
      {"سارة", "سار"},  // two-byte Arabic letters
      {"Omar", "Oma"},
      {"Star \xE2\xAD\x90", "Star "},  // a three-byte symbol
      {"\xF0\x9F\x98\x80", ""},        // a four-byte emoji
      {"", ""},
  };
  field.Focus();
  for (const Case& c : cases) {
    field.SetText(c.text);
    // On the last row there is nothing to remove, and the text must simply stay empty.
    input.InjectKey("Backspace");
    EXPECT_EQ(field.Text(), c.after) << c.text;
  }
  // The loop ends on an empty text, so the placeholder is back although the field still has the
  // focus.
  EXPECT_TRUE(hint.ActiveSelf());
}

TEST_F(Field, TypedTextIsCleanedAndCutToTheLimit) {
  field.maxLength = 5;
  field.Focus();
  input.InjectText("a\nb\tc\xFF\xD8");  // controls, a bad byte and half a letter are dropped
  EXPECT_EQ(field.Text(), "abc");
  input.InjectText("دينا");
  // Three characters are already there, so two of the four new letters fit, making 3 + 2 x 2 = 7
  // bytes.
  EXPECT_EQ(field.Text(), "abcدي");  // five characters, not five bytes
}

TEST_F(Field, ReturnSubmitsEscapeDoesNotAndBothLetGo) {
  field.Focus();
  input.InjectText("Layla");
  input.InjectKey("Return");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(submits, (std::vector<std::string>{"Layla"}));

  field.Focus();
  input.InjectKey("Escape");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(submits.size(), 1u);
  // Two rounds of focus, each switching text input on once and off once, whichever key ended it.
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));

  // Keys with nobody focused, or that the field does not use, go on to the game.
  std::vector<std::string> keys;
  // Declared after `keys`, so the subscription ends before the list its callback refers to.
  auto listening = input.OnKey.Subscribe([&](const std::string& k) { keys.push_back(k); });
  input.InjectKey("Escape");
  input.InjectText("ignored");
  field.Focus();
  input.InjectKey("F1");
  // The text sent with nobody focused reaches neither the field nor this list, and F1 passes
  // through even while the field has the focus.
  EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "F1"}));
  EXPECT_EQ(field.Text(), "Layla");
}

TEST_F(Field, TheFocusGoesWhenThePlayerTapsElsewhereOrTheFieldIsHidden) {
  Tap({200, 150});
  Tap({1500, 900});  // empty canvas
  EXPECT_FALSE(field.IsFocused());

  Tap({200, 150});
  Tap({200, 150});  // a tap on the field itself keeps it
  EXPECT_TRUE(field.IsFocused());
  object.SetActive(false);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(input.Focused(), nullptr);
  // The repeated tap adds no pair of its own: the four entries are the first tap, the tap
  // elsewhere, the tap back and the hiding.
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Field, ANonInteractableFieldTakesNoFocusAndADestroyedOneLetsGo) {
  field.interactable = false;
  Tap({200, 150});
  EXPECT_FALSE(field.IsFocused());

  field.interactable = true;
  Tap({200, 150});
  object.Destroy();
  // Focus is read only after a step, so a destroyed field has until the end of that frame to let
  // go.
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(input.Focused(), nullptr);
  input.InjectText("after");  // must not reach the destroyed field
  EXPECT_EQ(textInput.back(), false);
}

TEST_F(Field, TheCaretBlinksOnlyWhileFocused) {
  EXPECT_FALSE(field.CaretVisible());
  field.Focus();
  EXPECT_TRUE(field.CaretVisible());
  for (int i = 0; i < 40; ++i) scene.Step(Scene::kFixedStep);  // two thirds of a second
  EXPECT_FALSE(field.CaretVisible());
  // No step runs between the typing and the check, so the caret must return at once and not at the
  // next blink.
  input.InjectText("x");  // typing shows it again
  EXPECT_TRUE(field.CaretVisible());
}

}  // namespace
}  // namespace kt
