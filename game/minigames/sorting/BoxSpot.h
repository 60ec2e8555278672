#pragma once
#include <vector>

#include "engine/scene/Geometry.h"

namespace kt {

// Where a piece dropped in a box comes to rest: where it was dropped when it lies clear of the
// pieces already there, else the place in the box nearest to that which overlaps them least, so
// that pieces dropped at one point lie side by side instead of on each other.
class BoxSpot {
 public:
  // The centre for a piece of that size dropped with its centre at wanted; all in one space.
  static Vec2 For(const Rect& box, Vec2 size, Vec2 wanted, const std::vector<Rect>& taken);
};

}  // namespace kt
