/*
 * Checks how a 1920 by 1080 canvas is scaled and centred on outputs of other sizes. A table of
 * outputs drives one parameterised test, which compares the scale and content rectangle and then
 * sends points to the output and back. The remaining tests cover points in the side bars and
 * outputs with no area.
 */
#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

namespace kt {
namespace {

struct ViewportCase {
  Vec2 output;
  float scale;
  Rect content;
};

class ViewportFit : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportFit, CanvasFillsOneSideAndIsCentredOnTheOther) {
  const ViewportCase& c = GetParam();
  const Viewport viewport(c.output);
  EXPECT_FLOAT_EQ(viewport.Scale(), c.scale);
  const Rect content = viewport.Content();
  EXPECT_NEAR(content.x, c.content.x, 1e-3f);
  EXPECT_NEAR(content.y, c.content.y, 1e-3f);
  EXPECT_NEAR(content.w, c.content.w, 1e-3f);
  EXPECT_NEAR(content.h, c.content.h, 1e-3f);
  // Corners and a point inside map both ways.
  for (Vec2 p : {Vec2{0, 0}, Vec2{1920, 1080}, Vec2{480, 810}}) {
    const Vec2 out = viewport.CanvasToOutput(p);
    const Vec2 back = viewport.OutputToCanvas(out);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    const Vec2 mapped = viewport.CanvasToOutputMap().Apply(p);
    EXPECT_NEAR(mapped.x, out.x, 1e-3f);
    EXPECT_NEAR(mapped.y, out.y, 1e-3f);
  }
}

// The smaller of the two side ratios wins: 2560 by 1080 gives min(1.33, 1) = 1, so the canvas
// stays 1920 wide and the spare 640 splits into 320 on each side.
INSTANTIATE_TEST_SUITE_P(Outputs, ViewportFit,
                         ::testing::Values(ViewportCase{{1920, 1080}, 1, {0, 0, 1920, 1080}},
                                           ViewportCase{{960, 540}, 0.5f, {0, 0, 960, 540}},
                                           ViewportCase{{1000, 1000}, 1000.0f / 1920, {0, 218, 1000, 562.5f}},
                                           ViewportCase{{2560, 1080}, 1, {320, 0, 1920, 1080}},
                                           ViewportCase{{3840, 2160}, 2, {0, 0, 3840, 2160}}));

// Points are not clamped to the canvas: with an offset of 320 and scale 1, x = 100 becomes -220
// and x = 2500 becomes 2180.
TEST(Viewport, PointsInTheBarsLieOutsideTheCanvas) {
  const Viewport viewport({2560, 1080});
  const Vec2 left = viewport.OutputToCanvas({100, 500});
  const Vec2 right = viewport.OutputToCanvas({2500, 500});
  EXPECT_LT(left.x, 0);
  EXPECT_GT(right.x, 1920);
  EXPECT_NEAR(viewport.OutputToCanvas({1280, 540}).x, 960, 1e-3f);
}

// One side of zero is enough to be empty, and the exact comparison rules out a NaN or infinity
// from dividing by a zero scale.
TEST(Viewport, AnEmptyOutputMapsEverythingToTheOrigin) {
  for (Vec2 output : {Vec2{0, 0}, Vec2{0, 720}, Vec2{-5, -5}}) {
    const Viewport viewport(output);
    EXPECT_TRUE(viewport.Empty());
    EXPECT_EQ(viewport.OutputToCanvas({10, 10}), (Vec2{0, 0}));
  }
}

}  // namespace
}  // namespace kt
