#pragma once
#include <cstdint>

#include "engine/scene/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/DayClockSource.h"

namespace kt {

class PlayerData;

// The day clock: counts the seconds of the current day while play runs, reports the fraction of
// the day every frame, and at the end of the day rolls over to the next one, unless something is
// open in front of the town or the tutorial still holds the day (then it waits at the end and
// tries again every frame).
//
// Each frame: a day that is over tries to roll over; the time advances unless stopTimer is set;
// TickEvent reports the fraction. So a day reaches its end in one frame and rolls over at the
// start of the next.
//
// At the first frame the clock resumes the record's time of day, attaches itself to the record
// (every save copies the time of day) and, when the game manager exists, adds the record's
// ResetDay to OnDayReset ahead of every later listener.
class TimeManager : public SingleInstance<TimeManager>, public DayClockSource {
 public:
  static constexpr float kDefaultDayLength = 120;

  TimeManager() = default;

  // The player record; the game manager's when left unset at creation.
  PlayerData* playerData = nullptr;
  // Raised once per rollover, after the time went back to 0.
  Event<> OnDayReset;
  // Raised every frame with currentTime / maxDayTimeInSeconds, 0 to 1.
  Event<float> TickEvent;
  float maxDayTimeInSeconds = kDefaultDayLength;
  float currentTime = 0;
  // The shared switch that halts the clock (panels, games, the new-day fade; and, through Hold,
  // menus and the journal).
  bool stopTimer = false;
  // Set by the end of the houses tutorial; never saved, so each scene starts from its authored
  // value.
  bool isHousesFinished = false;

  float CurrentTime() const override { return currentTime; }
  float MaxDayTimeInSeconds() const { return maxDayTimeInSeconds; }

  // The gated rollover: acts only when the day is over, the town is free and the tutorial
  // does not hold this day.
  void ResetDayTime();
  // Ungated: a new day now, whatever the time, the mode or the tutorial.
  void ForceGoNextDay();
  void FinishedHouses() { isHousesFinished = true; }

  // Halts or releases the live clock; nothing when there is none (screens tried on their own).
  // While a screen holds the clock the switch stays on and the value is kept for its release.
  static void SetStopped(bool stopped);

  // A screen over the town halts the clock while it is up (see DayClockHold); the last release
  // puts back the switch the game had set meanwhile, or the one it found.
  void Hold();
  void Release();
  int Holds() const { return holds_; }

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;
  void OnInstanceDestroyed() override;

 private:
  // The tutorial's pacing of the first days.
  static bool TutorialHoldsDay(std::int32_t day, std::int32_t tutorialIndex, bool housesFinished);
  void RollOver();

  Subscription recordResetDay_;
  bool attached_ = false;
  int holds_ = 0;
  bool stoppedAfterHolds_ = false;
};

}  // namespace kt
