#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Geometry.h"

namespace kt {

// The ground a walker may cross: a union of rectangles (roads, pavements) laid on a grid of
// square cells. FindPath searches the grid (A*, eight neighbours, no corner cutting) and returns
// the waypoints of the shortest route with the straight runs merged, ending exactly at the goal.
// A point off the walkable ground is first moved to the nearest walkable cell centre.
class WalkableArea {
 public:
  WalkableArea() = default;
  WalkableArea(const std::vector<Rect>& walkable, float cellSize);

  bool Empty() const { return columns_ == 0 || rows_ == 0; }
  bool IsWalkable(Vec2 point) const;
  // Empty when there is no ground, or when the goal cannot be reached from the start.
  std::vector<Vec2> FindPath(Vec2 from, Vec2 to) const;

 private:
  int CellOf(Vec2 point) const;
  Vec2 CentreOf(int cell) const;
  int NearestWalkable(Vec2 point) const;
  bool Walkable(int column, int row) const;
  // True when the straight segment stays on walkable cells.
  bool Clear(Vec2 a, Vec2 b) const;

  Vec2 origin_;
  float cell_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> walkable_;
};

}  // namespace kt
