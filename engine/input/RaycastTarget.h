#pragma once

namespace kt {

// A component that makes its object take pointer input without handling it (a picture, a
// label), so that what lies beneath gets nothing.
class RaycastTarget {
 public:
  virtual ~RaycastTarget() = default;
  virtual bool TakesRaycast() const = 0;
};

}  // namespace kt
