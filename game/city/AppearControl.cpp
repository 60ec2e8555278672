/*
 * Looks its target up once on the first frame, then compares the target's active flag with the day
 * clock every frame and writes it only on a difference. Without a TimeManager the clock counts as
 * running, so the target is shown.
 */
#include "game/city/AppearControl.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void AppearControl::OnFirstFrame() {
  ScreenParts(Owner(), "AppearControl").Fill(target_, _go);
}

void AppearControl::OnUpdate(float /*dt*/) {
  if (!target_) return;
  const bool running = !TimeManager::Instance || !TimeManager::Instance->stopTimer;
  if (target_->ActiveSelf() != running) target_->SetActive(running);
}

}  // namespace kt
