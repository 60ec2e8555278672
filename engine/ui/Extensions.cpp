/*
 * Tests whether two rectangles overlap by reducing each to a box.
 */
#include "engine/ui/Extensions.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"

namespace kt {
namespace {

struct Box {
  float minX, minY, maxX, maxY;
};

Box Span(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();  // top-left, top-right, bottom-right, bottom-left
  const Vec2 bottomLeft = corners[3], topRight = corners[1];
  // Taking the smaller and larger of each coordinate keeps the box ordered even when a rectangle
  // is flipped.
  return {std::min(bottomLeft.x, topRight.x), std::min(bottomLeft.y, topRight.y),
          std::max(bottomLeft.x, topRight.x), std::max(bottomLeft.y, topRight.y)};
}

}  // namespace

bool Extensions::Intersect(const RectTransform& rect1, const RectTransform& rect2) {
  const Box a = Span(rect1), b = Span(rect2);
  // Strict comparisons: spans 0 to 10 and 10 to 20 fail at 10 > 10.
  return a.maxX > b.minX && b.maxX > a.minX && a.maxY > b.minY && b.maxY > a.minY;
}

}  // namespace kt
