/*
 * Halts the day clock at each showing and, when effects are on, asks for the authored sound.
 */
#include "game/daycycle/PauseTimeOnEnable.h"

#include "game/sound/AudioControl.h"

namespace kt {

void PauseTimeOnEnable::OnShown() {
  clock_.Take();
  audioSourceOn_ = AudioControl::Instance && AudioControl::Instance->IsSFXOn();
  if (audioSourceOn_ && sound) AudioControl::Instance->PlaySFXClip(*sound);
}

void PauseTimeOnEnable::OnHidden() {
  clock_.LetGo();
  audioSourceOn_ = false;
}

}  // namespace kt
