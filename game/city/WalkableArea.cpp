/*
 * Turns rectangles of ground into a grid of square cells and finds walking routes over it. The
 * constructor lays the grid once, and the const queries only read it. FindPath moves each end onto
 * walkable ground, runs an A* search from cell to cell, follows the predecessors back from the
 * goal, and uses Clear to drop the waypoints a straight walk makes needless. Cells are numbered
 * row by row, and -1 stands for no cell.
 */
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
  // Written as a negation so that a NaN cell size is refused along with zero and negative ones.
  if (walkable.empty() || !(cellSize > 0)) return;
  float left = std::numeric_limits<float>::max(), top = left;
  float right = std::numeric_limits<float>::lowest(), bottom = right;
  for (const Rect& r : walkable) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  // Rounded up so that a partial cell at the far edge is kept: ground 250 wide with cells of 100
  // gets 3 columns.
  const float columns = std::ceil((right - left) / cellSize);
  const float rows = std::ceil((bottom - top) / cellSize);
  // Tested while still floats, before the casts, so a huge layout cannot overflow an int. A
  // refused layout returns with no cells laid.
  if (!(columns > 0 && rows > 0) || columns * rows > kMostCells) return;
  origin_ = {left, top};
  cell_ = cellSize;
  columns_ = static_cast<int>(columns);
  rows_ = static_cast<int>(rows);
  walkable_.assign(static_cast<size_t>(columns_) * rows_, 0);
  // Each rectangle marks the runs of cells whose centres it holds, row by row, so a large grid
  // of many roads is laid in one pass over the ground.
  const auto centre = [cellSize](float from, int index) { return from + (index + 0.5f) * cellSize; };
  // The far edge is left out, so a centre lying on the line between two touching rectangles
  // belongs to the second alone.
  const auto holds = [](float start, float size, float point) {
    return point >= start && point < start + size;
  };
  // With left at 0 and cells of 10, a rectangle at x 12 and 20 wide is first tried over columns 0
  // to 5, grid permitting, then trimmed to 1 and 2, whose centres are 15 and 25.
  for (const Rect& r : walkable) {
    // Found from an estimate one cell wider on each side, checked as Contains would.
    int firstColumn = std::max(0, static_cast<int>(std::floor((r.x - left) / cellSize)) - 1);
    int lastColumn = std::min(columns_ - 1, static_cast<int>(std::ceil((r.x + r.w - left) / cellSize)) + 1);
    int firstRow = std::max(0, static_cast<int>(std::floor((r.y - top) / cellSize)) - 1);
    int lastRow = std::min(rows_ - 1, static_cast<int>(std::ceil((r.y + r.h - top) / cellSize)) + 1);
    while (firstColumn <= lastColumn && !holds(r.x, r.w, centre(left, firstColumn))) ++firstColumn;
    while (lastColumn >= firstColumn && !holds(r.x, r.w, centre(left, lastColumn))) --lastColumn;
    while (firstRow <= lastRow && !holds(r.y, r.h, centre(top, firstRow))) ++firstRow;
    while (lastRow >= firstRow && !holds(r.y, r.h, centre(top, lastRow))) --lastRow;
    // A rectangle too narrow to hold any centre marks nothing; one too flat falls through the row
    // loop the same way.
    if (firstColumn > lastColumn) continue;
    for (int row = firstRow; row <= lastRow; ++row) {
      auto cells = walkable_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
      std::fill(cells + firstColumn, cells + lastColumn + 1, std::uint8_t{1});
    }
  }
}

// False outside the grid, which lets the searches ask about neighbours without checking the
// borders themselves.
bool WalkableArea::Walkable(int column, int row) const {
  return column >= 0 && row >= 0 && column < columns_ && row < rows_ && walkable_[row * columns_ + column];
}

int WalkableArea::CellOf(Vec2 point) const {
  // Floored, not just cast: a cast would turn -0.5 into column 0 and take a point outside the left
  // edge for one inside.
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

// Looks at every cell and measures to centres. On a tie the lowest index wins, and the result is
// -1 when no cell is walkable.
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
  // Walks the cells the segment crosses, one boundary at a time; through a corner both cells
  // beside it must be free, as for a diagonal step of the search.
  const double x = (a.x - origin_.x) / cell_, y = (a.y - origin_.y) / cell_;
  const double dx = (b.x - origin_.x) / cell_ - x, dy = (b.y - origin_.y) / cell_ - y;
  int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
  const int endColumn = static_cast<int>(std::floor(x + dx)), endRow = static_cast<int>(std::floor(y + dy));
  if (!Walkable(column, row)) return false;
  const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  constexpr double kNever = std::numeric_limits<double>::infinity();
  // Progress is measured as a share of the segment: delta is the share between two boundaries,
  // next the share at which the coming one is met. From x 0.5 to 4.5, in cells, deltaX is 0.25 and
  // nextX starts at 0.125. An axis without movement gets infinity and is never stepped.
  const double deltaX = dx != 0 ? 1 / std::abs(dx) : kNever, deltaY = dy != 0 ? 1 / std::abs(dy) : kNever;
  double nextX = dx != 0 ? (stepX > 0 ? column + 1 - x : x - column) * deltaX : kNever;
  double nextY = dy != 0 ? (stepY > 0 ? row + 1 - y : y - row) * deltaY : kNever;
  // Rounding can never make the walk longer than the cells between the ends.
  for (int left = std::abs(endColumn - column) + std::abs(endRow - row); left > 0; --left) {
    if (column == endColumn && row == endRow) break;
    if (nextX < nextY) {
      column += stepX;
      nextX += deltaX;
    } else if (nextY < nextX) {
      row += stepY;
      nextY += deltaY;
    } else {
      if (!Walkable(column + stepX, row) || !Walkable(column, row + stepY)) return false;
      column += stepX;
      row += stepY;
      nextX += deltaX;
      nextY += deltaY;
      // A corner moves along both axes, so it spends two of the counted steps.
      --left;
    }
    if (!Walkable(column, row)) return false;
  }
  return true;
}

// The result leaves out the start and ends at the target, or at the centre of the nearest walkable
// cell when the target is off the ground. It is empty when no route exists.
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
  // Ordered by the cost so far plus the straight distance to the goal. No route over the cells is
  // shorter than that line, so the goal's cost is settled once it is taken from the queue.
  open.push({Distance(CentreOf(start), CentreOf(goal)), start});
  while (!open.empty()) {
    // A cell can be queued more than once. A later copy works from the same settled cost, improves
    // no neighbour and does no harm.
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
  // A goal without a predecessor was never reached; the walk back below would otherwise index with
  // -1.
  if (goal != start && came[goal] < 0) return {};

  std::vector<Vec2> route;
  for (int cell = goal; cell != start; cell = came[cell]) route.push_back(CentreOf(cell));
  std::reverse(route.begin(), route.end());
  // The exact end point replaces the goal cell's centre. When both ends share a cell the route is
  // empty, and the end becomes its only point.
  if (!route.empty())
    route.back() = last;
  else
    route.push_back(last);

  // Keeps only the turns: each waypoint is the last of a straight clear run.
  std::vector<Vec2> path;
  Vec2 at = first;
  size_t i = 0;
  while (i < route.size()) {
    // The next point is taken without a test, so each pass advances by at least one and the loop
    // ends. If points 1 and 2 are in clear reach of the current place but 3 is not, 2 becomes the
    // waypoint and the next run begins at 3.
    size_t far = i;
    while (far + 1 < route.size() && Clear(at, route[far + 1])) ++far;
    at = route[far];
    path.push_back(at);
    i = far + 1;
  }
  return path;
}

}  // namespace kt
