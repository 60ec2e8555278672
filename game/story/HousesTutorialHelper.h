#pragma once
#include <optional>

#include "engine/flowchart/DialogueBox.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace kt {

// The houses tutorial of day 1: while it is on, its own object (a picture of the town's houses)
// shows and the dialogue box's panel fades nearly away, so the lines seem to float over the
// houses. Off hides the object and gives the panel back its alpha exactly.
class HousesTutorialHelper : public SingleInstance<HousesTutorialHelper> {
 public:
  // The fade, 200 on the 0-255 scale of a picture's alpha.
  static constexpr float kPanelFade = 200.0f / 255.0f;

  HousesTutorialHelper() = default;

  // The scene's dialogue box when left unset.
  Ref<DialogueBox> dialogueBox;

  void TurnHousesTutorialOn();
  void TurnHousesTutorialOFF();

 private:
  Image* Panel();

  std::optional<float> panelAlpha_;  // the alpha before the fade, while it is on
};

}  // namespace kt
