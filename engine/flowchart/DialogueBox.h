#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;
class Image;
class Label;

// Shows the flowchart's dialogue: the speaker's name and picture, the line revealed letter by
// letter, and the options of a menu. A tap reveals the whole line; the next tap advances it.
// Placed on an object that stays active (it builds its parts below it, over the whole canvas);
// keep that object last under the canvas so the box is drawn and hit above everything.
//
// Parts, by name (the script driver taps and reads them by path):
//   Box                   full-screen, up only while a line or a menu is; takes every tap, so
//                         the town underneath gets none
//     Panel               the box's picture (Box's first child)
//       Portrait, NamePlate/Name, Text, Next (the "tap to go on" mark)
//     Choices/Choice0..5  option buttons, each with a Label
// In Arabic the box is mirrored: the picture and the name on the right, the text right-aligned.
class DialogueBox : public Component {
 public:
  static constexpr Vec2 kPanelSize{1760, 330};
  static constexpr Vec2 kChoiceSize{760, 104};
  static constexpr int kTextSize = 48;
  static constexpr int kChoiceTextSize = 44;

  // The rectangle a line is laid out in, by whether the speaker has a picture and a name; a
  // story checker measures every line against it.
  static Vec2 TextArea(bool hasPicture, bool hasName);

  DialogueBox() = default;
  explicit DialogueBox(Flowchart& story) : flowchart(story) {}

  // The scene's flowchart is used when this is not set when the box is shown.
  Ref<Flowchart> flowchart;
  float lettersPerSecond = 40;

  static const ComponentFields<DialogueBox>& Fields();

  // What a tap anywhere on the box does.
  void Tap();
  bool IsRevealing() const { return revealed_ < letters_; }

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;
  void OnUpdate(float dt) override;

 private:
  void Build();
  void Bind();
  void Refresh();
  void ApplyDirection(bool rightToLeft, bool hasPicture, bool hasName);
  void ShowLetters();
  void ShowChoices(bool shown);

  Ref<GameObject> box_;
  Ref<Image> portrait_;
  Ref<GameObject> namePlate_;
  Ref<Label> name_;
  Ref<Label> text_;
  Ref<GameObject> next_;
  std::vector<Ref<GameObject>> choices_;
  std::vector<Ref<Label>> choiceLabels_;
  std::vector<Subscription> clicks_;
  Subscription dialogueChanged_;

  std::string line_;     // the whole line in force
  size_t letters_ = 0;   // its code points
  double revealed_ = 0;  // code points shown so far
  size_t choiceCount_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace kt
