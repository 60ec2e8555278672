#pragma once

namespace kt {

// Where the player record publishes its statistics after money, stars or the day change: the
// backend manager attaches itself while it lives.
class StatisticsPublisher {
 public:
  virtual bool IsLoggedIn() const = 0;
  virtual void SetStats() = 0;

 protected:
  ~StatisticsPublisher() = default;
};

}  // namespace kt
