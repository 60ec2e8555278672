#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/city/WalkableArea.h"

namespace kt {
namespace {

// A ring road round a block, with a spur on the left that leads nowhere.
const std::vector<Rect> kRing = {
    {0, 0, 400, 40}, {0, 260, 400, 40}, {0, 0, 40, 300}, {360, 0, 40, 300}, {-100, 120, 100, 40}};

bool OnGround(const WalkableArea& area, Vec2 a, Vec2 b) {
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = std::max(1, static_cast<int>(length));
  for (int i = 0; i <= steps; ++i) {
    if (!area.IsWalkable(Lerp(a, b, static_cast<float>(i) / steps))) return false;
  }
  return true;
}

float Length(Vec2 from, const std::vector<Vec2>& path) {
  float total = 0;
  for (Vec2 p : path) {
    total += std::hypot(p.x - from.x, p.y - from.y);
    from = p;
  }
  return total;
}

TEST(WalkableArea, RoutesStayOnTheGroundAndEndAtTheGoal) {
  const WalkableArea area(kRing, 10);
  struct Case {
    std::string name;
    Vec2 from, to;
    float longest;  // the route is no longer than this (the way round the block, not through it)
  } cases[] = {
      {"along one road", {20, 20}, {380, 20}, 365},
      {"round a corner", {20, 20}, {380, 280}, 730},
      {"to the far side: round the block, never through it", {200, 20}, {200, 280}, 620},
      {"into the spur", {380, 280}, {-90, 140}, 900},
  };
  for (const Case& c : cases) {
    const std::vector<Vec2> path = area.FindPath(c.from, c.to);
    ASSERT_FALSE(path.empty()) << c.name;
    EXPECT_EQ(path.back(), c.to) << c.name;
    Vec2 at = c.from;
    for (Vec2 p : path) {
      EXPECT_TRUE(OnGround(area, at, p)) << c.name << ": a leg leaves the ground at " << p.x << "," << p.y;
      at = p;
    }
    EXPECT_LE(Length(c.from, path), c.longest) << c.name;
  }
}

TEST(WalkableArea, AStraightRunIsOneWaypoint) {
  const WalkableArea area(kRing, 10);
  const std::vector<Vec2> path = area.FindPath({20, 20}, {380, 20});
  ASSERT_EQ(path.size(), 1u);
}

TEST(WalkableArea, PointsOffTheGroundGoToTheNearestWalkablePlace) {
  const WalkableArea area(kRing, 10);
  // The door of a building inside the block, a little off the road.
  const std::vector<Vec2> path = area.FindPath({20, 20}, {200, 60});
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(area.IsWalkable(path.back()));
  EXPECT_NEAR(path.back().x, 200, 10);
  EXPECT_LT(path.back().y, 40);
}

TEST(WalkableArea, NoGroundOrNoWayGivesNoRoute) {
  EXPECT_TRUE(WalkableArea({}, 10).FindPath({0, 0}, {10, 10}).empty());
  EXPECT_TRUE(WalkableArea(kRing, 0).Empty());
  const WalkableArea islands({{0, 0, 50, 50}, {200, 0, 50, 50}}, 10);
  EXPECT_TRUE(islands.FindPath({10, 10}, {220, 10}).empty());
  // A grid too large for a frame is refused rather than allocated.
  EXPECT_TRUE(WalkableArea({{0, 0, 1e9f, 1e9f}}, 1).Empty());
}

// A cell is ground exactly when some rectangle holds its centre, whatever the rectangles' edges
// (on a cell's centre or border, or between), sizes and overlaps.
TEST(WalkableArea, ACellIsGroundWhenARectangleHoldsItsCentre) {
  constexpr float kCell = 10;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-50, 250), size(0, 80);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<Rect> ground;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int i = 0; i < 6; ++i) {
      // Every other rectangle has its edges on the grid's lines and centres, where rounding decides.
      const auto edge = [&](float v) { return i % 2 == 0 ? std::round(v / 5) * 5 : v; };
      const Rect r{edge(place(random)), edge(place(random)), edge(size(random)), edge(size(random))};
      ground.push_back(r);
      left = std::min(left, r.x);
      top = std::min(top, r.y);
      right = std::max(right, r.x + r.w);
      bottom = std::max(bottom, r.y + r.h);
    }
    const WalkableArea area(ground, kCell);
    for (int row = 0; top + row * kCell < bottom; ++row) {
      for (int column = 0; left + column * kCell < right; ++column) {
        const Vec2 centre{left + (column + 0.5f) * kCell, top + (row + 0.5f) * kCell};
        bool held = false;
        for (const Rect& r : ground) held = held || r.Contains(centre);
        ASSERT_EQ(area.IsWalkable(centre), held) << "trial " << trial << ", cell " << column << "," << row;
      }
    }
  }
}

}  // namespace
}  // namespace kt
