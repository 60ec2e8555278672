#pragma once

namespace kt {

// A game that a count-down Timer ends when its time is up.
class ITimedGame {
 public:
  virtual ~ITimedGame() = default;
  virtual void TimeIsUp() = 0;
};

}  // namespace kt
