#pragma once
#include <SDL.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace kt {

// Cuts convex polygons to a rectangle before they reach SDL as triangles, carrying colour and
// texture coordinates along: the software renderer spends time and memory in proportion to
// what it is given, not to what shows, so a picture scaled far beyond the screen would
// otherwise stall or exhaust it. Upright rectangles are cut into triangles the way that
// renderer draws correctly (see AppendRectangle). Points that are not finite drop the polygon.
class PolygonClipper {
 public:
  // Appends the triangles of the part inside bounds, halving any larger than largestArea (square
  // pixels). True when they are the two halves of an upright rectangle, which the software
  // renderer blits; other triangles must reach it one at a time, since it reads any two in a row
  // that look like a rectangle's halves as one and draws them wrongly.
  static bool Append(const SDL_Vertex* polygon, size_t count, const SDL_FRect& bounds,
                     std::vector<SDL_Vertex>& out,
                     float largestArea = std::numeric_limits<float>::infinity());
};

}  // namespace kt
