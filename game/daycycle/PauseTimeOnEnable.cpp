#include "game/daycycle/PauseTimeOnEnable.h"

#include "game/daycycle/TimeManager.h"
#include "game/sound/AudioControl.h"

namespace kt {

void PauseTimeOnEnable::OnShown() {
  TimeManager::SetStopped(true);
  audioSourceOn_ = AudioControl::Instance && AudioControl::Instance->IsSFXOn();
  if (audioSourceOn_ && sound) AudioControl::Instance->PlaySFXClip(*sound);
}

void PauseTimeOnEnable::OnUpdate(float /*dt*/) {
  TimeManager::SetStopped(true);
}

void PauseTimeOnEnable::OnHidden() {
  TimeManager::SetStopped(false);
  audioSourceOn_ = false;
}

}  // namespace kt
