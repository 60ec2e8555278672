/*
 * Builds the dialogue box once as a tree of child objects, then keeps it in step with the
 * flowchart. Refresh copies the flowchart's DialogueView into the parts when OnDialogueChanged is
 * raised, and OnUpdate counts the revealed letters up in between. Both end in ShowLetters, which
 * derives the visible text, the option buttons and the "go on" mark from line_, letters_,
 * revealed_ and choiceCount_. Taps go back to the flowchart as Advance or Choose, and its change
 * event then brings the next view.
 */
#include "engine/flowchart/DialogueBox.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {

namespace {

constexpr float kMargin = 40;  // between the panel and the canvas edge
constexpr float kInset = 40;   // between the panel's edge and what is inside it
constexpr float kPortraitSize = 250;
constexpr Vec2 kNamePlateSize{420, 100};
constexpr float kChoiceGap = 16;
constexpr Vec2 kNextSize{64, 64};

// With a picture the text starts at 40 * 2 + 250 = 330, which leaves a gap on both sides of the
// portrait; without one it starts at 60.
float TextStart(bool hasPicture) {
  return hasPicture ? kInset * 2 + kPortraitSize : kInset * 1.5f;
}
// Half of the name plate's height hangs into the panel, so the text starts at 50 + 20 = 70 below
// the top edge; without a name it starts at 40.
float TextTop(bool hasName) {
  return hasName ? kNamePlateSize.y / 2 + kInset / 2 : kInset;
}

// Places a rectangle at a point of its parent; mirrored, the same place seen from the right.
void Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size, bool mirrored = false) {
  // Anchor and offset flip together: anchor 0 with offset 40 becomes anchor 1 with offset -40.
  if (mirrored) {
    anchor.x = 1 - anchor.x;
    position.x = -position.x;
  }
  object.Transform().Place(anchor, position, size);
}

Label& AddLabel(GameObject& parent, const char* name, float fontSize) {
  GameObject& object = parent.AddChild(name);
  object.Transform().Stretch();
  Label& label = object.AddComponent<Label>();
  label.SetFontSize(fontSize);
  return label;
}

}  // namespace

void DialogueBox::OnCreated() {
  Owner().Transform().Stretch();
  Build();
}

void DialogueBox::Build() {
  GameObject& box = Owner().AddChild("Box");
  box.Transform().Stretch();
  box_ = &box;
  // The box is one big button with no pressed look: a tap anywhere on it goes on, and none
  // reaches the town below.
  Button& tapArea = box.AddComponent<Button>();
  tapArea.pressedScale = 1;
  clicks_.push_back(tapArea.OnClick.Subscribe([this] { Tap(); }));

  GameObject& panel = box.AddChild("Panel");
  Place(panel, {0.5f, 1}, {0, -kMargin}, kPanelSize);
  panel.AddComponent<Image>("dialogue/panel");

  GameObject& portrait = panel.AddChild("Portrait");
  portrait_ = &portrait.AddComponent<Image>();
  portrait_->preserveAspect = true;

  GameObject& plate = panel.AddChild("NamePlate");
  plate.AddComponent<Image>("dialogue/nameplate");
  namePlate_ = &plate;
  name_ = &AddLabel(plate, "Name", 46);
  name_->SetAlign(TextAlign::Center);
  name_->SetWrap(false);

  GameObject& text = panel.AddChild("Text");
  text_ = &text.AddComponent<Label>();
  text_->SetFontSize(kTextSize);
  text_->SetVAlign(TextVAlign::Top);

  GameObject& next = panel.AddChild("Next");
  next.AddComponent<Image>("dialogue/next").raycastTarget = false;
  next_ = &next;

  GameObject& choices = box.AddChild("Choices");
  choices.Transform().Stretch();
  for (size_t i = 0; i < StoryLimits::kMaxOptions; ++i) {
    GameObject& choice = choices.AddChild("Choice" + std::to_string(i));
    choice.AddComponent<Image>("dialogue/choice");
    Button& button = choice.AddComponent<Button>();
    // The index is captured by value, so each button keeps its own; it is also the option's
    // position in the view's choices.
    clicks_.push_back(button.OnClick.Subscribe([this, i] {
      if (Flowchart* story = flowchart.Get()) story->Choose(i);
    }));
    Label& label = AddLabel(choice, "Label", kChoiceTextSize);
    label.SetAlign(TextAlign::Center);
    choices_.push_back(&choice);
    choiceLabels_.push_back(&label);
  }
  box.SetActive(false);
}

void DialogueBox::OnShown() {
  if (!flowchart && GetScene()) flowchart = GetScene()->FindComponent<Flowchart>();
  Bind();
}

void DialogueBox::Bind() {
  if (Flowchart* story = flowchart.Get()) {
    dialogueChanged_ = story->OnDialogueChanged.Subscribe([this] { Refresh(); });
  }
  // Refreshing right away catches up with changes made while nothing was subscribed, such as a
  // line that came up while the box was hidden.
  Refresh();
}

void DialogueBox::OnHidden() {
  dialogueChanged_.Reset();
}

void DialogueBox::Refresh() {
  Flowchart* story = flowchart.Get();
  if (!box_) return;
  if (!story || !story->Dialogue().visible) {
    box_->SetActive(false);
    return;
  }
  const DialogueView& view = story->Dialogue();
  // A new serial means a new line, which starts with no letters shown. With the same serial, as
  // after a change of language, the reveal goes on from where it was.
  if (view.serial != serial_) {
    serial_ = view.serial;
    revealed_ = 0;
  }
  line_ = view.text;
  letters_ = Utf8::CodePointCount(line_);
  // The line may be shorter in the other language: with 30 letters revealed and a new length of
  // 25, the count drops to 25 and the line is complete.
  revealed_ = std::min(revealed_, static_cast<double>(letters_));
  // Set before ApplyDirection and ShowLetters, which both depend on it. Options beyond the number
  // of built buttons are not shown.
  choiceCount_ = std::min(view.choices.size(), choices_.size());
  for (size_t i = 0; i < choiceCount_; ++i) {
    if (Label* label = choiceLabels_[i].Get()) {
      label->SetText(view.choices[i]);
      label->SetRightToLeft(view.rightToLeft);
      label->SetFont(view.rightToLeft ? "arabic" : "sans");
    }
  }
  if (portrait_) {
    portrait_->picture = view.picture;
    portrait_->Owner().SetActive(!view.picture.empty());
  }
  if (name_) name_->SetText(view.speakerName);
  ApplyDirection(view.rightToLeft, !view.picture.empty(), !view.speakerName.empty());
  box_->SetActive(true);
  ShowLetters();
}

// ApplyDirection gives the text this same size, so measurements made with it hold on screen. With
// picture and name it is 1760 - 330 - 80 - 64 = 1286 wide and 330 - 70 - 40 = 220 high; with
// neither, 1556 by 250. The width leaves room for the "go on" mark.
Vec2 DialogueBox::TextArea(bool hasPicture, bool hasName) {
  const float textStart = TextStart(hasPicture);
  const float top = TextTop(hasName);
  return {kPanelSize.x - textStart - kInset * 2 - kNextSize.x, kPanelSize.y - top - kInset};
}

void DialogueBox::ApplyDirection(bool rightToLeft, bool hasPicture, bool hasName) {
  const float textStart = TextStart(hasPicture);
  if (portrait_) {
    Place(portrait_->Owner(), {0, 0.5f}, {kInset, 0}, {kPortraitSize, kPortraitSize}, rightToLeft);
  }
  if (namePlate_) {
    namePlate_->SetActive(hasName);
    Place(*namePlate_, {0, 0}, {textStart - kInset / 2, -kNamePlateSize.y / 2}, kNamePlateSize, rightToLeft);
  }
  if (name_) {
    name_->SetRightToLeft(rightToLeft);
    name_->SetFont(rightToLeft ? "arabic" : "sans");
  }
  if (text_) {
    Place(text_->Owner(), {0, 0}, {textStart, TextTop(hasName)}, TextArea(hasPicture, hasName), rightToLeft);
    text_->SetRightToLeft(rightToLeft);
    text_->SetAlign(rightToLeft ? TextAlign::Right : TextAlign::Left);
    text_->SetFont(rightToLeft ? "arabic" : "sans");
  }
  // The "go on" mark sits in the corner the reader's eye ends in.
  if (next_) Place(*next_, {1, 1}, {-kInset / 2, -kInset / 2}, kNextSize, rightToLeft);
  for (size_t i = 0; i < choices_.size(); ++i) {
    GameObject* choice = choices_[i].Get();
    // Skipping unused buttons also keeps the unsigned choiceCount_ - 1 - i below from wrapping
    // round.
    if (!choice || i >= choiceCount_) continue;
    // Clear of the name plate, which rises above the panel.
    const float fromBottom = kMargin + kPanelSize.y + kNamePlateSize.y / 2 + kInset / 2 +
                             (choiceCount_ - 1 - i) * (kChoiceSize.y + kChoiceGap);
    // The last option sits 40 + 330 + 50 + 20 = 440 from the canvas bottom and each earlier one
    // 120 higher, so the first of three is at 680.
    Place(*choice, {0.5f, 1}, {0, -fromBottom}, kChoiceSize);
  }
}

void DialogueBox::ShowLetters() {
  // An empty line counts as done, so a menu without text shows its options at once.
  const bool done = !IsRevealing();
  const size_t shown = done ? letters_ : static_cast<size_t>(std::floor(revealed_));
  if (text_) {
    std::string visible(Utf8::Prefix(line_, shown));
    // At 40 letters and 60 frames a second, a frame adds about 0.67 of a letter, so some frames
    // reveal nothing new and need no SetText.
    if (visible != text_->Text()) text_->SetText(std::move(visible));
  }
  ShowChoices(done);
  if (next_) next_->SetActive(done && choiceCount_ == 0);
}

void DialogueBox::ShowChoices(bool shown) {
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (GameObject* choice = choices_[i].Get()) choice->SetActive(shown && i < choiceCount_);
  }
}

void DialogueBox::OnUpdate(float dt) {
  if (!dialogueChanged_.Active() && flowchart) Bind();  // a flowchart given after the box was shown
  if (!box_ || !box_->ActiveSelf() || !IsRevealing()) return;
  // A negative dt counts as 0, so letters already shown are not taken back.
  revealed_ += std::max(0.0f, dt) * lettersPerSecond;
  ShowLetters();
}

void DialogueBox::Tap() {
  if (!box_ || !box_->ActiveSelf()) return;
  if (IsRevealing()) {
    revealed_ = static_cast<double>(letters_);
    ShowLetters();
    return;
  }
  if (choiceCount_ > 0) return;  // a menu waits for one of its options
  if (Flowchart* story = flowchart.Get()) story->Advance();
}

const ComponentFields<DialogueBox>& DialogueBox::Fields() {
  // The list is static because ComponentRegistry's read and write functions hold the list they are
  // given by reference. The limits turn a layout's 0 into 1, so the reveal cannot stand still.
  static const auto fields = ComponentFields<DialogueBox>().Field(
      "lettersPerSecond", &DialogueBox::lettersPerSecond, FloatValue{1, 1000});
  return fields;
}

}  // namespace kt
