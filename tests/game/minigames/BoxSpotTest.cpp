/*
 * Checks the search for a resting place for a piece dropped into a box that already holds others.
 * The cases go from a clear drop, through a blocked one, to a box with no clear place left, and
 * end with odd sizes and values. The function gets all it needs as arguments, so the tests need no
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/minigames/sorting/BoxSpot.h"

namespace kt {
namespace {

// Wanted and expected are the middle of the piece, while the taken rectangles are given by corner
// and size. A 100 x 100 piece in the 400 x 300 box can thus have its middle at x 50 to 350 and y
// 50 to 250, which turns {390, -20} into {350, 50}.
struct SpotCase {
  const char* what;
  Vec2 wanted;
  std::vector<Rect> taken;
  Vec2 expected;
};

// A 400 x 300 box and pieces of 100 x 100.
TEST(BoxSpot, APieceRestsWhereDroppedWhenClearElseAtTheNearestClearPlace) {
  const Rect box{0, 0, 400, 300};
  const Vec2 size{100, 100};
  // In the case beside a piece, the taken strip spans x 170 to 270. Going left is shorter than
  // going right, and the expected middle of 100 covers 50 to 150, so a gap of 20 is accepted.
  const std::vector<SpotCase> cases = {
      {"an empty box keeps the drop", {200, 150}, {}, {200, 150}},
      {"a drop over the rim comes inside", {390, -20}, {}, {350, 50}},
      {"clear of the pieces there", {60, 60}, {{250, 150, 100, 100}}, {60, 60}},
      {"on a piece: beside it, on its nearer side", {200, 150}, {{170, 0, 100, 300}}, {100, 150}},
      {"every place but the right column taken",
       {50, 50},
       {{0, 0, 300, 100}, {0, 100, 300, 100}, {0, 200, 300, 100}},
       {350, 50}},
  };
  for (const SpotCase& c : cases) {
    const Vec2 spot = BoxSpot::For(box, size, c.wanted, c.taken);
    EXPECT_NEAR(spot.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(spot.y, c.expected.y, 0.01f) << c.what;
  }
}

// A full box still spreads the pieces: the new one lies where it covers the others least.
TEST(BoxSpot, AFullBoxGivesThePlaceThatCoversTheOthersLeast) {
  const Rect box{0, 0, 200, 100};
  const std::vector<Rect> taken = {{0, 0, 100, 100}, {100, 0, 60, 100}};
  // The piece is as high as the box, so only x can vary, from 50 to 150. At 50 it covers 100 units
  // of width already taken; at 150 it spans 100 to 200 and covers only 60.
  const Vec2 spot = BoxSpot::For(box, {100, 100}, {50, 50}, taken);
  EXPECT_NEAR(spot.x, 150, 0.01f);
  EXPECT_NEAR(spot.y, 50, 0.01f);
}

TEST(BoxSpot, StrayValuesGiveAPlaceWithoutHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Rect huge{0, 0, 1e9f, 1e9f};
  EXPECT_TRUE(std::isnan(BoxSpot::For({0, 0, 100, 100}, {10, 10}, {nan, 5}, {}).x));
  // A tiny piece in a huge box: the search must also end in reasonable time, however many places
  // would fit.
  const Vec2 tiny = BoxSpot::For(huge, {1, 1}, {5, 5}, {{0, 0, 10, 10}});
  EXPECT_TRUE(std::isfinite(tiny.x) && std::isfinite(tiny.y));
  // The usual limits for the middle would cross here, 50 as the lowest and 0 as the highest, so
  // the box's middle is expected.
  const Vec2 bigger = BoxSpot::For({0, 0, 50, 50}, {100, 100}, {0, 0}, {});
  EXPECT_NEAR(bigger.x, 25, 0.01f) << "a piece larger than the box is centred in it";
  const Vec2 none = BoxSpot::For({0, 0, 50, 50}, {0, 0}, {7, 8}, {});
  EXPECT_NEAR(none.x, 7, 0.01f);
}

}  // namespace
}  // namespace kt
