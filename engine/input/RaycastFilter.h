#pragma once
#include "engine/scene/Geometry.h"

namespace kt {

// A component that decides whether a canvas point may hit its object's subtree at all (a group
// that lets input through, a mask that clips to its rectangle).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool SubtreeAcceptsRaycast(Vec2 position) const = 0;
};

}  // namespace kt
