#pragma once

namespace kt {

// A game whose play begins when its count-down before play is over.
class ICountdownGame {
 public:
  virtual ~ICountdownGame() = default;
  virtual void StartAfterCountdown() = 0;
};

}  // namespace kt
