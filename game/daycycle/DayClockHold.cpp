/*
 * Pairs each Hold it takes on a day clock with at most one Release.
 */
#include "game/daycycle/DayClockHold.h"

namespace kt {

void DayClockHold::Take(TimeManager* clock) {
  if (clock_ || !clock) return;
  clock_ = clock;
  clock->Hold();
}

void DayClockHold::LetGo() {
  if (TimeManager* clock = clock_.Get()) clock->Release();
  clock_ = nullptr;
}

}  // namespace kt
