/*
 * Checks two UI helpers: a strict overlap test between the world rectangles of two transforms, and
 * an in-place shuffle that draws from the caller's random engine. The overlap tests build real
 * scene objects, so placement, parents and scale all take part in the answer. The shuffle tests
 * run from fixed seeds, so a failing run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Extensions.h"

namespace kt {
namespace {

// Edges do not count as overlap: a spans x 100..300 and y 100..200, so a b that starts at x 299
// overlaps and one that starts at 300 does not. A b without any size still overlaps when it lies
// inside, so the answer cannot come from the area the two share.
TEST(Extensions, IntersectTable) {
  struct Case {
    const char* name;
    Rect b;  // against a = {100, 100, 200, 100}
    bool overlap;
  };
  const Case cases[] = {
      {"overlapping corner", {250, 150, 100, 100}, true},
      {"inside", {150, 120, 10, 10}, true},
      {"around", {0, 0, 1000, 1000}, true},
      {"identical", {100, 100, 200, 100}, true},
      {"one pixel in from the right", {299, 100, 50, 100}, true},
      {"touching the right edge", {300, 100, 50, 100}, false},
      {"touching the left edge", {50, 100, 50, 100}, false},
      {"touching the top edge", {100, 50, 200, 50}, false},
      {"touching the bottom edge", {100, 200, 200, 50}, false},
      {"touching a corner", {300, 200, 10, 10}, false},
      {"apart sideways", {400, 100, 50, 100}, false},
      {"apart below", {100, 300, 200, 100}, false},
      {"overlapping in x only", {150, 250, 50, 50}, false},
      {"a point inside", {150, 150, 0, 0}, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject& a = scene.Root().AddChild("A");
    a.Transform().Place({0, 0}, {100, 100}, {200, 100});
    GameObject& b = scene.Root().AddChild("B");
    b.Transform().Place({0, 0}, {c.b.x, c.b.y}, {c.b.w, c.b.h});
    EXPECT_EQ(Extensions::Intersect(a.Transform(), b.Transform()), c.overlap) << c.name;
    // Overlap is symmetric; the swapped call catches a test of the edges that works for one order
    // of arguments only.
    EXPECT_EQ(Extensions::Intersect(b.Transform(), a.Transform()), c.overlap) << c.name << ", reversed";
  }
}

TEST(Extensions, IntersectUsesWorldRectanglesThroughParentsAndScale) {
  Scene scene;
  GameObject& panel = scene.Root().AddChild("Panel");
  panel.Transform().Place({0, 0}, {1000, 0}, {400, 400});
  // Half scale makes the item 50 px wide in the world. Taken by its unscaled 100 px it would reach
  // x 1100 and overlap the target in both checks below.
  panel.Transform().localScale = {0.5f, 0.5f};
  GameObject& inside = panel.AddChild("Item");
  inside.Transform().Place({0, 0}, {0, 0}, {100, 100});  // world 1000..1050
  GameObject& target = scene.Root().AddChild("Target");
  target.Transform().Place({0, 0}, {1050, 0}, {100, 100});

  EXPECT_FALSE(Extensions::Intersect(inside.Transform(), target.Transform()));  // touching at x 1050
  target.Transform().anchoredPosition.x = 1049;
  EXPECT_TRUE(Extensions::Intersect(inside.Transform(), target.Transform()));
}

TEST(Extensions, ShuffleKeepsEveryElement) {
  std::mt19937 random(7);
  for (size_t count : {0u, 1u, 2u, 5u, 40u}) {
    std::vector<std::string> list;
    // With five elements this gives item0, item1, item2, item0, item1. Sorting both lists then
    // compares them with their repeats, so a lost or doubled copy shows. Counts 0 and 1 cover
    // lists with nothing to swap.
    for (size_t i = 0; i < count; ++i) list.push_back("item" + std::to_string(i % 3));  // with repeats
    std::vector<std::string> shuffled = list;
    Extensions::Shuffle(shuffled, random);
    std::ranges::sort(list);
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, list) << count;
  }
}

TEST(Extensions, ShuffleMakesEveryOrderEquallyLikely) {
  // Drawing j from the whole list instead of from i onwards favours some orders of three by a
  // ninth; this catches it with a wide margin at a fixed seed.
  std::mt19937 random(2024);
  std::map<std::vector<int>, int> seen;
  const int rounds = 60000;
  for (int round = 0; round < rounds; ++round) {
    std::vector<int> list{1, 2, 3};
    Extensions::Shuffle(list, random);
    ++seen[list];
  }
  // An order that never came up has no entry in the map, so the loop below would not miss it.
  ASSERT_EQ(seen.size(), 6u);
  // Each order is expected 10000 times with a standard deviation of about 91, so 400 is over four
  // deviations. The favoured orders of the wrong draw would be off by about 1111.
  for (const auto& [order, times] : seen) EXPECT_NEAR(times, rounds / 6, 400);
}

}  // namespace
}  // namespace kt
