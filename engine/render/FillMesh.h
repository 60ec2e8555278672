#pragma once
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/ui/Image.h"

namespace kt {

// The part of a picture a fill shows, as convex polygons in the unit square of the picture
// ((0,0) top-left, (1,1) bottom-right); the same points serve as texture coordinates. A
// rectangle stays one polygon of four corners, in the order top-left, top-right,
// bottom-right, bottom-left; a radial fill is a fan of triangles around the centre.
class FillMesh {
 public:
  using Polygon = std::vector<Vec2>;

  // Empty when nothing is filled.
  static std::vector<Polygon> Build(FillMethod method, float amount, int origin, bool clockwise);

 private:
  static std::vector<Polygon> Radial(float amount, int origin, bool clockwise);
};

}  // namespace kt
