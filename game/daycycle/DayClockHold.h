#pragma once
#include "engine/scene/Ref.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

// What a screen shown over the town (a menu, the journal) keeps while it halts the day clock.
// Closing gives the clock back as the game left it: a panel or a game that stopped it keeps it
// stopped, and with two screens up it runs only when both are gone.
class DayClockHold {
 public:
  DayClockHold() = default;
  DayClockHold(const DayClockHold&) = delete;
  DayClockHold& operator=(const DayClockHold&) = delete;
  ~DayClockHold() { LetGo(); }

  // Halts that clock (the scene's when null); a second Take before LetGo holds nothing more.
  void Take(TimeManager* clock = TimeManager::Instance);
  void LetGo();
  bool Holds() const { return static_cast<bool>(clock_); }

 private:
  Ref<TimeManager> clock_;
};

}  // namespace kt
