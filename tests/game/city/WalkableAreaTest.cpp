#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace kt
