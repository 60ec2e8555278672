/*
 * Builds the demo's objects in OnCreated and wires their handlers, which change a few fields
 * (language, tap count, dropped, unlocked) and then call Refresh. Refresh is where those fields
 * turn into texts and positions. Objects placed directly under the screen are remembered with
 * their x in the English layout, from which the Arabic one is mirrored. A story is optional: the
 * screen offers it operations while being created and hands it the coins on the first frame.
 */
#include "app/demo/DemoScreen.h"

#include "app/demo/DemoText.h"
#include "app/demo/DialFiller.h"
#include "app/demo/DragPiece.h"
#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"

namespace kt {
namespace {

constexpr float kCanvasWidth = 1920;
constexpr unsigned kCoral = 0xFF7A6B, kSun = 0xFFC83D, kPaper = 0xFFF8EC;

// Replaces the first {0} only, 3 being the length of that mark: "Taps {0}" with 5 gives "Taps 5".
// Text without the mark comes back unchanged.
std::string Fill(std::string text, int value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

const DemoText& DemoScreen::Text() const {
  return arabic_ ? DemoText::Arabic() : DemoText::English();
}

GameObject& DemoScreen::Place(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
  GameObject& object = parent.AddChild(name);
  // With both anchors at the parent's {0, 0} and the pivot in the middle, center is a plain offset
  // inside the parent: {160, 160} is the middle of the 320 x 320 dial.
  object.Transform().anchorMin = object.Transform().anchorMax = {0, 0};
  object.Transform().pivot = {0.5f, 0.5f};
  object.Transform().anchoredPosition = center;
  object.Transform().sizeDelta = size;
  // Deeper objects move along with their parent. If they were recorded too, Refresh would mirror
  // them across the whole canvas, sending a button label at x 140 to 1780.
  if (&parent == &Owner()) placed_.push_back({&object, center.x});
  return object;
}

Label& DemoScreen::AddLabel(GameObject& parent, const std::string& name, Vec2 center, Vec2 size,
                            float fontSize) {
  Label& label = Place(parent, name, center, size).AddComponent<Label>();
  label.SetFontSize(fontSize);
  label.SetAlign(TextAlign::Center);
  return label;
}

GameObject& DemoScreen::AddButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size,
                                  unsigned color) {
  GameObject& button = Place(parent, name, center, size);
  button.AddComponent<Image>("ui/button").color = Color::Hex(color);
  button.AddComponent<Button>();
  return button;
}

void DemoScreen::OnCreated() {
  // Read before anything is built, because the Refresh at the end picks texts and layout by it.
  // Without a game manager the screen starts in English.
  if (GameManager::Instance) arabic_ = GameManager::Instance->PlayerData->isArabic;
  GameObject& root = Owner();
  root.Transform().Stretch();

  // Added without Place, so it stays out of placed_: a stretched picture has no x to mirror.
  GameObject& background = root.AddChild("Background");
  background.Transform().Stretch();
  background.AddComponent<Image>("demo/meadow").raycastTarget = false;

  title_ = &AddLabel(root, "Title", {960, 110}, {1400, 120}, 76);

  GameObject& language = AddButton(root, "Language", {1740, 110}, {280, 110}, kPaper);
  language_label_ = &AddLabel(language, "Label", {140, 55}, {260, 100}, 44);
  // The handler captures this, so the subscription is held in a member of the same screen.
  subscriptions_.push_back(language.GetComponent<Button>()->OnClick.Subscribe([this] {
    PlaySound("building");
    SetArabic(!arabic_);
  }));

  GameObject& dial = Place(root, "Dial", {330, 520}, {320, 320});
  dial.AddComponent<Image>("ui/dial_ring");
  GameObject& fill = Place(dial, "Fill", {160, 160}, {280, 280});
  Image& fillImage = fill.AddComponent<Image>("ui/dial_fill");
  fillImage.color = Color::Hex(kSun);
  fillImage.fillMethod = FillMethod::Radial360;
  fillImage.fillAmount = 0;
  fill.AddComponent<DialFiller>(20.0f);
  Place(dial, "Sun", {160, 160}, {120, 120}).AddComponent<Image>("ui/sun").raycastTarget = false;
  caption_ = &AddLabel(root, "DialCaption", {330, 740}, {520, 80}, 44);

  GameObject& tap = AddButton(root, "TapButton", {960, 520}, {380, 150}, kCoral);
  tap_button_label_ = &AddLabel(tap, "Label", {190, 75}, {340, 120}, 56);
  tap_button_label_->color = Color::Hex(kPaper);
  taps_label_ = &AddLabel(root, "Taps", {960, 680}, {800, 90}, 48);
  subscriptions_.push_back(tap.GetComponent<Button>()->OnClick.Subscribe([this] {
    ++taps_;
    PlaySound("buy");
    Refresh();
    // The count jumps up and settles, so the child sees each tap land.
    GameObject& counter = taps_label_->Owner();
    auto& tweener = GetScene()->System<Tweener>();
    // A quick second tap may come while the last bounce still runs; it is cancelled so that two
    // tweens don't work on the same scale.
    tweener.Cancel(counter);
    counter.Transform().localScale = {1.35f, 1.35f};
    tweener.Scale(counter, {1, 1}, 0.45f).SetEase(Ease::OutBack).SetOvershoot(2);
  }));

  GameObject& jar = Place(root, "Jar", {1620, 700}, {220, 260});
  jar.AddComponent<Image>("demo/jar").raycastTarget = false;
  GameObject& gift = Place(root, "Gift", {1380, 430}, {160, 160});
  gift.AddComponent<Image>("demo/gift");
  // The captured gift refers to the scene's object, not to a local one, so it still holds after
  // OnCreated returns.
  gift.AddComponent<DragPiece>(jar).onDropped = [this, &gift](bool landed) {
    // Once the gift has landed this stays true, even if a later drop misses.
    dropped_ = dropped_ || landed;
    // The gift now stays where it landed, mirrored with the rest when the language changes.
    const float x = gift.Transform().anchoredPosition.x;
    for (Placed& placed : placed_) {
      // englishX is stored in English terms whatever the language: a gift dropped at x 300 in
      // Arabic is kept as 1620. This must come before Refresh, which would otherwise put the gift
      // back at its old place.
      if (placed.object == &gift) placed.englishX = arabic_ ? kCanvasWidth - x : x;
    }
    PlaySound(landed ? "bin" : "wrongAnswer");
    Refresh();
  };
  hint_ = &AddLabel(root, "Hint", {1500, 960}, {760, 90}, 44);

  GameObject& story = AddButton(root, "StoryButton", {960, 860}, {320, 120}, kSun);
  story_label_ = &AddLabel(story, "Label", {160, 60}, {300, 100}, 48);
  subscriptions_.push_back(story.GetComponent<Button>()->OnClick.Subscribe([this] {
    PlaySound("building");
    if (story_) story_->RunBlock("GameStart");
  }));
  // Done during creation, so the operations are registered before DemoBuilder loads the story
  // files.
  ConnectStory();
  // The button to tap breathes gently until it is tapped.
  GetScene()
      ->System<Tweener>()
      .Scale(tap_button_label_->Owner(), {1.08f, 1.08f}, 0.9f)
      .SetEase(Ease::InOutSine)
      .SetPingPong();

  // Must stay after the building steps, as Refresh uses the label pointers without checking them.
  Refresh();
}

void DemoScreen::ConnectStory() {
  // Finds the flowchart only if it was added before this screen, as DemoBuilder does. Otherwise
  // story_ stays null and the story button just plays its sound.
  if (Scene* scene = GetScene()) story_ = scene->FindComponent<Flowchart>();
  if (!story_) return;
  // The operations the sample story calls; the town gives them their real effects.
  story_->Operations().Register("UnlockNextBuilding", [this] {
    unlocked_ = true;
    Refresh();
  });
  story_->Operations().Register("SetTutorialIndex", [](int index) {
    if (GameManager::Instance) GameManager::Instance->PlayerData->tutorialIndex = index;
  });
  // Does nothing here, but gives the story's call an operation to find.
  story_->Operations().Register("FinishedHouses", [] {});
}

void DemoScreen::OnFirstFrame() {
  // The story is loaded once the scene has started; then it learns what the record holds.
  if (!story_ || !GameManager::Instance) return;
  // Copied once; this screen does not pass on later changes to the coins.
  story_->SetIntegerVariable("Coins", GameManager::Instance->PlayerData->CurrentCoins());
}

void DemoScreen::SetArabic(bool arabic) {
  if (story_) story_->RunBlock(arabic ? "SetArabicBoy" : "SetEnglish");
  arabic_ = arabic;
  // Written to the player data as well, where OnCreated reads the language at the next start.
  if (GameManager::Instance) GameManager::Instance->PlayerData->isArabic = arabic;
  Refresh();
}

// Can be called any number of times: positions are worked out from englishX, not from where an
// object stands now, so repeated calls don't flip the layout back and forth.
void DemoScreen::Refresh() {
  const DemoText& text = Text();
  title_->SetText(text.title);
  taps_label_->SetText(Fill(text.taps, taps_));
  tap_button_label_->SetText(text.tapMe);
  // The latest stage wins: unlocked hides dropped, and dropped hides the first hint.
  hint_->SetText(unlocked_ ? text.unlocked : dropped_ ? text.dropped : text.dragHint);
  story_label_->SetText(text.story);
  caption_->SetText(text.dialCaption);
  language_label_->SetText(text.language);
  for (Label* label : {title_, taps_label_, tap_button_label_, hint_, caption_, story_label_}) {
    label->SetRightToLeft(arabic_);
    label->SetFont(arabic_ ? "arabic" : "sans");
  }
  // This label runs against the rest, right to left while the screen is in English, so it is kept
  // out of the loop above.
  language_label_->SetRightToLeft(!arabic_);
  // Arabic screens read from the right: the layout mirrors.
  for (const Placed& placed : placed_) {
    // In Arabic the dial at 330 moves to 1590 and the language button at 1740 to 180, while the
    // title at 960 stays in the middle.
    placed.object->Transform().anchoredPosition.x =
        arabic_ ? kCanvasWidth - placed.englishX : placed.englishX;
  }
}

void DemoScreen::PlaySound(const char* name) {
  if (Scene* scene = GetScene()) scene->System<AudioEngine>().PlayEffect(name);
}

}  // namespace kt
