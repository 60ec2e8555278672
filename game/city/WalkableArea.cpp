#include "game/city/WalkableArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace kt {
namespace {

// Past this the grid is refused: a layout typo must not cost a frame's memory.
constexpr int kMostCells = 1 << 20;

float Distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

WalkableArea::WalkableArea(const std::vector<Rect>& walkable, float cellSize) {
  if (walkable.empty() || !(cellSize > 0)) return;
  float left = std::numeric_limits<float>::max(), top = left;
  float right = std::numeric_limits<float>::lowest(), bottom = right;
  for (const Rect& r : walkable) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  const float columns = std::ceil((right - left) / cellSize);
  const float rows = std::ceil((bottom - top) / cellSize);
  if (!(columns > 0 && rows > 0) || columns * rows > kMostCells) return;
  origin_ = {left, top};
  cell_ = cellSize;
  columns_ = static_cast<int>(columns);
  rows_ = static_cast<int>(rows);
  walkable_.assign(static_cast<size_t>(columns_) * rows_, 0);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const Vec2 centre = CentreOf(row * columns_ + column);
      for (const Rect& r : walkable) {
        if (r.Contains(centre)) {
          walkable_[row * columns_ + column] = 1;
          break;
        }
      }
    }
  }
}

bool WalkableArea::Walkable(int column, int row) const {
  return column >= 0 && row >= 0 && column < columns_ && row < rows_ && walkable_[row * columns_ + column];
}

int WalkableArea::CellOf(Vec2 point) const {
  const int column = static_cast<int>(std::floor((point.x - origin_.x) / cell_));
  const int row = static_cast<int>(std::floor((point.y - origin_.y) / cell_));
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return row * columns_ + column;
}

Vec2 WalkableArea::CentreOf(int cell) const {
  const int column = cell % columns_, row = cell / columns_;
  return {origin_.x + (column + 0.5f) * cell_, origin_.y + (row + 0.5f) * cell_};
}

bool WalkableArea::IsWalkable(Vec2 point) const {
  const int cell = CellOf(point);
  return cell >= 0 && walkable_[cell];
}

int WalkableArea::NearestWalkable(Vec2 point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int cell = 0; cell < columns_ * rows_; ++cell) {
    if (!walkable_[cell]) continue;
    const float d = Distance(CentreOf(cell), point);
    if (d < bestDistance) {
      bestDistance = d;
      best = cell;
    }
  }
  return best;
}

bool WalkableArea::Clear(Vec2 a, Vec2 b) const {
  const float length = Distance(a, b);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.25f))));
  for (int i = 0; i <= steps; ++i) {
    if (!IsWalkable(Lerp(a, b, static_cast<float>(i) / steps))) return false;
  }
  return true;
}

std::vector<Vec2> WalkableArea::FindPath(Vec2 from, Vec2 to) const {
  if (Empty()) return {};
  const bool startOn = IsWalkable(from), goalOn = IsWalkable(to);
  const int start = startOn ? CellOf(from) : NearestWalkable(from);
  const int goal = goalOn ? CellOf(to) : NearestWalkable(to);
  if (start < 0 || goal < 0) return {};
  const Vec2 first = startOn ? from : CentreOf(start);
  const Vec2 last = goalOn ? to : CentreOf(goal);

  const size_t cells = walkable_.size();
  std::vector<float> cost(cells, std::numeric_limits<float>::max());
  std::vector<int> came(cells, -1);
  using Open = std::pair<float, int>;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  cost[start] = 0;
  open.push({Distance(CentreOf(start), CentreOf(goal)), start});
  while (!open.empty()) {
    const int cell = open.top().second;
    open.pop();
    if (cell == goal) break;
    const int column = cell % columns_, row = cell / columns_;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !Walkable(column + dx, row + dy)) continue;
        // A diagonal step needs both sides free, so no corner is cut.
        if (dx != 0 && dy != 0 && (!Walkable(column + dx, row) || !Walkable(column, row + dy))) continue;
        const int next = (row + dy) * columns_ + column + dx;
        const float step = (dx != 0 && dy != 0) ? 1.41421356f : 1.0f;
        const float through = cost[cell] + step * cell_;
        if (through < cost[next]) {
          cost[next] = through;
          came[next] = cell;
          open.push({through + Distance(CentreOf(next), CentreOf(goal)), next});
        }
      }
    }
  }
  if (goal != start && came[goal] < 0) return {};

  std::vector<Vec2> route;
  for (int cell = goal; cell != start; cell = came[cell]) route.push_back(CentreOf(cell));
  std::reverse(route.begin(), route.end());
  if (!route.empty())
    route.back() = last;
  else
    route.push_back(last);

  // Keeps only the turns: each waypoint is the last of a straight clear run.
  std::vector<Vec2> path;
  Vec2 at = first;
  size_t i = 0;
  while (i < route.size()) {
    size_t far = i;
    while (far + 1 < route.size() && Clear(at, route[far + 1])) ++far;
    at = route[far];
    path.push_back(at);
    i = far + 1;
  }
  return path;
}

}  // namespace kt
