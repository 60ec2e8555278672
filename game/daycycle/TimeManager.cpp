/*
 * Advances the time of day each frame, raises the tick that reports it, and starts the next day
 * when the current one may end. The record's saved time is read at the first frame and written
 * back when the clock is destroyed. Both ways to a new day end in RollOver: ResetDayTime checks
 * the mode and the tutorial first, ForceGoNextDay does not. Holds are counted and keep the clock
 * halted until the last release.
 */
#include "game/daycycle/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void TimeManager::OnInstanceCreated() {
  if (!playerData && GameManager::Instance) playerData = GameManager::Instance->PlayerData;
  // The negated comparison also catches NaN. The length must be positive and finite because
  // OnUpdate divides by it.
  if (!(maxDayTimeInSeconds > 0) || !std::isfinite(maxDayTimeInSeconds)) {
    Log::Warning("TimeManager: a day of " + std::to_string(maxDayTimeInSeconds) +
                 " s cannot pass; it lasts " + std::to_string(kDefaultDayLength) + " s");
    maxDayTimeInSeconds = kDefaultDayLength;
  }
}

void TimeManager::OnFirstFrame() {
  if (!playerData) {
    Log::Warning(
        "TimeManager: no player record; the day starts at its beginning and the tutorial holds no day");
    return;
  }
  const float saved = playerData->CurrentTime;
  // The save file may hold anything; a day resumes within its bounds.
  currentTime = std::isnan(saved) ? 0 : std::clamp(saved, 0.0f, maxDayTimeInSeconds);
  if (currentTime != saved) {
    Log::Warning("TimeManager: the saved time of day " + std::to_string(saved) +
                 " is outside the day; it resumes at " + std::to_string(currentTime));
  }
  playerData->SetDayClock(this);
  attached_ = true;
  if (GameManager::Instance) {
    recordResetDay_ = OnDayReset.Subscribe([record = playerData] { record->ResetDay(); });
  }
}

void TimeManager::OnUpdate(float dt) {
  // Comes before the advance: with a day of 120 s, the frame that reaches 120 reports 1, and the
  // next one can return to 0 before adding its own dt.
  if (currentTime >= maxDayTimeInSeconds) ResetDayTime();
  // Set again each frame, so a part that clears stopTimer directly cannot run the clock under a
  // hold.
  if (holds_ > 0) stopTimer = true;
  if (!stopTimer) currentTime = std::clamp(currentTime + dt, 0.0f, maxDayTimeInSeconds);
  TickEvent.Raise(currentTime / maxDayTimeInSeconds);
}

void TimeManager::OnInstanceDestroyed() {
  recordResetDay_.Reset();
  if (!attached_) return;
  // The game manager saves the record at the end of the scene, which may come after this clock
  // has gone: the time of day must reach that save all the same, unless a new game began.
  if (GameManager::Instance && playerData->HasDayClock(this)) playerData->CurrentTime = currentTime;
  playerData->ClearDayClock(this);
  attached_ = false;
}

void TimeManager::ResetDayTime() {
  if (MiniGameMode::Get(*this) != MiniGameType::Empty || currentTime < maxDayTimeInSeconds) return;
  // Without a record the day counts as 0, which matches none of the tutorial's conditions.
  const std::int32_t day = playerData ? playerData->DaysCount() : 0;
  const std::int32_t tutorialIndex = playerData ? playerData->tutorialIndex : 0;
  if (TutorialHoldsDay(day, tutorialIndex, isHousesFinished)) return;
  RollOver();
}

void TimeManager::ForceGoNextDay() {
  RollOver();
}

void TimeManager::RollOver() {
  currentTime = 0;
  OnDayReset.Raise();
}

// Day 3, for example, is held while tutorialIndex is 10 or less and is free from 11; a day not
// listed, such as 4, is not held.
bool TimeManager::TutorialHoldsDay(std::int32_t day, std::int32_t tutorialIndex, bool housesFinished) {
  return (day == 1 && !housesFinished) || (day == 2 && tutorialIndex == 5) ||
         (day == 3 && tutorialIndex <= 10) || (day == 6 && tutorialIndex <= 13) ||
         (day == 7 && tutorialIndex == 14) || (day == 10 && tutorialIndex == 15);
}

void TimeManager::SetStopped(bool stopped) {
  if (!Instance) return;
  if (Instance->holds_ > 0) {
    Instance->stoppedAfterHolds_ = stopped;
  } else {
    Instance->stopTimer = stopped;
  }
}

void TimeManager::Hold() {
  // Only the first hold saves the switch. If stopTimer was false, two holds keep it true through
  // the first release, and the second puts back false unless SetStopped changed the saved value.
  if (holds_++ == 0) stoppedAfterHolds_ = stopTimer;
  stopTimer = true;
}

void TimeManager::Release() {
  if (holds_ == 0) {
    Log::Warning("TimeManager: a hold was released that was never taken");
    return;
  }
  if (--holds_ == 0) stopTimer = stoppedAfterHolds_;
}

}  // namespace kt
