#pragma once
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/ui/Image.h"

namespace kt {

// The part of a picture a fill shows, as triangles in the unit square of the picture
// ((0,0) top-left, (1,1) bottom-right); the same points serve as texture coordinates.
class FillMesh {
 public:
  // Three points a triangle. Empty when nothing is filled.
  static std::vector<Vec2> Build(FillMethod method, float amount, int origin, bool clockwise);

 private:
  static std::vector<Vec2> Radial(float amount, int origin, bool clockwise);
};

}  // namespace kt
