#pragma once

namespace kt {

// The day clock as the player record sees it: the record copies the time of day at every save
// while a clock is attached (the clock attaches itself when it starts and detaches when it goes).
class DayClockSource {
 public:
  virtual float CurrentTime() const = 0;

 protected:
  ~DayClockSource() = default;
};

}  // namespace kt
