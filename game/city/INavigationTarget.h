#pragma once

namespace kt {

// Anything the walker can be sent to.
class INavigationTarget {
 public:
  virtual ~INavigationTarget() = default;
  virtual void SetAsNavigationTarget() = 0;
  virtual void OnTargetReached() = 0;
};

}  // namespace kt
