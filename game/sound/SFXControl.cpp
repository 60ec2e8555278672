/*
 * Subscribes to the button's click on the first frame and passes the chosen effect to
 * AudioControl, which is looked up at each click, so it need not exist when the button is set up.
 */
#include "game/sound/SFXControl.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/sound/AudioControl.h"

namespace kt {

void SFXControl::OnFirstFrame() {
  if (Button* button = Owner().GetComponent<Button>())
    onClick_ = button->OnClick.Subscribe([this] { ControlSFX(); });
}

void SFXControl::ControlSFX() {
  if (AudioControl::Instance) {
    AudioControl::Instance->PlaySFXClip(audioEnum);
  } else {
    Log::Warning("SFXControl on " + Owner().Path() + ": no sound controller to play the click");
  }
}

}  // namespace kt
