/*
 * Exercises the user interface components in a small scene: buttons and sliders driven by
 * simulated pointer input, copying of a slider, and the arithmetic behind canvas scaling, label
 * revisions and group alpha. The control tests share a started scene, where Place puts an object
 * at a known rectangle so that pointer positions translate into expected values. The remaining
 * tests need no input and create what they use themselves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace kt {
namespace {

struct Controls : ::testing::Test {
  Scene scene;
  // Taken from the scene, so it must be declared after it.
  InputSystem& input = scene.System<InputSystem>();

  void SetUp() override { scene.Start(); }
  GameObject& Place(const char* name, Rect rect) {
    GameObject& object = scene.Root().AddChild(name);
    object.Transform().Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
    object.AddComponent<Image>();
    return object;
  }
};

TEST_F(Controls, AButtonLooksPressedWhileHeldAndGivesBackItsScale) {
  GameObject& object = Place("Play", {0, 0, 200, 200});
  object.Transform().localScale = {2, 2};
  auto& button = object.AddComponent<Button>();
  // A factor on the scale the object has at the press, not an absolute value: 2 * 0.5 gives 1.
  button.pressedScale = 0.5f;

  input.PointerDown({100, 100});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(object.Transform().localScale, (Vec2{1, 1}));
  input.PointerUp({100, 100});
  EXPECT_EQ(object.Transform().localScale, (Vec2{2, 2}));

  // A tween that takes the scale over while it is held keeps its value.
  input.PointerDown({100, 100});
  // On release the old scale comes back only if the pressed one is still in place; otherwise the
  // button would undo somebody else's change.
  object.Transform().localScale = {3, 3};
  input.PointerUp({100, 100});
  EXPECT_EQ(object.Transform().localScale, (Vec2{3, 3}));

  // Hidden while held: the look goes with the press.
  input.PointerDown({100, 100});
  // No pointer-up reaches the button here, so deactivation itself has to end the press and restore
  // the scale.
  object.SetActive(false);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(object.Transform().localScale, (Vec2{3, 3}));
}

TEST_F(Controls, SliderValueStaysInRangeAndMovesItsFill) {
  GameObject& object = Place("Progress", {100, 0, 400, 50});
  auto& slider = object.AddComponent<Slider>();
  GameObject& fill = object.AddChild("Fill");
  slider.fillRect = &fill;
  std::vector<float> heard;
  auto subscription = slider.OnValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  slider.SetRange(0, 200);
  slider.SetValue(50);
  // 50 in a range of 0 to 200 is a quarter, and the fill's right anchor follows that share.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill.Transform().anchorMax.x, 0.25f);
  // Clamped to 200, which is the value the listener hears.
  slider.SetValue(500);
  slider.SetValue(500);  // no change, no event
  // NaN is ignored, and the call after it clamps -5 to 0 without telling the listener, so just two
  // events are heard.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  slider.SetValueWithoutNotify(-5);
  EXPECT_EQ(heard, (std::vector<float>{50, 200}));
  EXPECT_FLOAT_EQ(slider.Value(), 0);

  // The ends are swapped to 4 and 10, and the current value of 0 is pulled up to the new minimum.
  slider.SetRange(10, 4);  // given the wrong way round
  EXPECT_FLOAT_EQ(slider.MinValue(), 4);
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  slider.wholeNumbers = true;
  slider.SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider.Value(), 7);
}

TEST_F(Controls, PressingOrDraggingASliderSetsItFromThePointer) {
  GameObject& object = Place("Volume", {100, 0, 400, 50});
  auto& slider = object.AddComponent<Slider>();

  // The slider spans x from 100 to 500, so the value is (200 - 100) / 400 = 0.25; at 400 it is
  // 0.75.
  input.PointerDown({200, 25});
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  input.PointerMove({400, 25});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  // The drag goes on outside the slider's rectangle, with the value held at the maximum.
  input.PointerMove({900, 25});
  input.PointerUp({900, 25});
  EXPECT_FLOAT_EQ(slider.Value(), 1);

  slider.interactable = false;  // a progress bar
  // This position would give 0.25, so a value still at 1 shows that the press was ignored.
  input.PointerDown({200, 25});
  input.PointerUp({200, 25});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(Controls, CopiesKeepTheirValuesAndPointIntoTheCopy) {
  GameObject& original = Place("Progress", {0, 0, 400, 50});
  auto& slider = original.AddComponent<Slider>();
  GameObject& fill = original.AddChild("Fill");
  GameObject& outside = scene.Root().AddChild("Elsewhere");
  slider.fillRect = &fill;
  slider.handleRect = &outside;
  slider.SetRange(0, 10);
  slider.SetValue(4);

  GameObject& copyObject = scene.Root().AddChild("Copy");
  GameObject& copyFill = copyObject.AddChild("Fill");
  auto copy = slider.Clone();
  // The clone still points at the original's objects until this step. References found in the map
  // are switched to their copies and others are kept.
  copy->RemapReferences(CopyMap{{&original, &copyObject}, {&fill, &copyFill}});
  auto& copied = static_cast<Slider&>(copyObject.AddComponent(std::move(copy)));

  EXPECT_FLOAT_EQ(copied.Value(), 4);
  EXPECT_FLOAT_EQ(copied.MaxValue(), 10);
  EXPECT_EQ(copied.fillRect.Get(), &copyFill);
  EXPECT_EQ(copied.handleRect.Get(), &outside);  // outside the copied subtree: unchanged
  EXPECT_EQ(copied.OnValueChanged.ListenerCount(), 0u);
}

TEST(DrawnComponents, CanvasFitsTheWindowKeepingItsShape) {
  struct Case {
    Vec2 window;
    float scale;
  };
  // The smaller of the two axis ratios wins: 1280 / 1920 is 0.667 and 1024 / 1080 is 0.948, so the
  // fourth window gives two thirds.
  const Case cases[] = {
      {{1920, 1080}, 1}, {{960, 540}, 0.5f}, {{3840, 1080}, 1}, {{1280, 1024}, 2.0f / 3}, {{0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Canvas::FitScale(c.window), c.scale) << c.window.x;
  EXPECT_FLOAT_EQ(Canvas::FitScale({800, 600}, {0, 0}), 1);  // a broken reference size
}

TEST(DrawnComponents, LabelRevisionCountsOnlyRealChanges) {
  Label label("Day 3");
  const auto start = label.Revision();
  label.SetText("Day 3");
  label.SetFontSize(label.FontSize());
  EXPECT_EQ(label.Revision(), start);
  label.SetText("اليوم 3");
  label.SetRightToLeft(true);
  label.SetFont("arabic");
  label.SetAlign(TextAlign::Right);
  // One step per setter that changed something; setting the same text or size again added none.
  EXPECT_EQ(label.Revision(), start + 4);
  label.color = Color::Hex(0xFF7A6B);  // drawing only: no new layout
  EXPECT_EQ(label.Revision(), start + 4);
}

TEST(DrawnComponents, GroupAlphaAndInteractableCarryDownTheTree) {
  Scene scene;
  GameObject& panel = scene.Root().AddChild("Panel");
  auto& outer = panel.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  GameObject& card = panel.AddChild("Card");
  auto& inner = card.AddComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  GameObject& icon = card.AddChild("Icon");

  // The icon has no group of its own, so its alpha is the product of the groups above it, 0.5 *
  // 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(icon), 0.25f);
  EXPECT_TRUE(CanvasGroup::InteractableAt(icon));
  // One group that refuses input is enough to block everything below it, even though the inner
  // group allows it.
  outer.interactable = false;
  EXPECT_FALSE(CanvasGroup::InteractableAt(icon));
  outer.SetEnabled(false);  // a disabled group has no say
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(icon), 0.5f);
  EXPECT_TRUE(CanvasGroup::InteractableAt(icon));
}

}  // namespace
}  // namespace kt
