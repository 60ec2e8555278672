/*
 * Checks the easing function in three ways: against tabulated values, at and beyond the ends of
 * its input range, and by the symmetry between the in, out and in-out forms of a family. The table
 * catches a wrong formula, while the other two tests sweep over curves and would catch a wrong
 * branch or a missing clamp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

namespace kt {
namespace {

// Kept by hand: a curve left out of this list misses the end point and clamping checks.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine, Ease::InOutSine, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::InOutBack};

TEST(Ease, MatchesTheStandardCurves) {
  // Values of the standard easing formulas (back: s = 1.70158 x overshoot, in-out uses s x 1.525).
  const struct {
    Ease ease;
    float t;
    // Multiplies the back constant. For InBack at 0.25 with overshoot 1, t*t*((s + 1)*t - s) is
    // 0.0625 * (0.675395 - 1.70158) = -0.0641366.
    float overshoot;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 1, 0.2500000f},
      {Ease::Linear, 0.75f, 1, 0.7500000f},
      {Ease::InSine, 0.25f, 1, 0.0761205f},
      {Ease::InSine, 0.5f, 1, 0.2928932f},
      {Ease::InSine, 0.75f, 1, 0.6173166f},
      {Ease::OutSine, 0.25f, 1, 0.3826834f},
      {Ease::OutSine, 0.5f, 1, 0.7071068f},
      {Ease::OutSine, 0.75f, 1, 0.9238795f},
      {Ease::InOutSine, 0.25f, 1, 0.1464466f},
      {Ease::InOutSine, 0.5f, 1, 0.5000000f},
      {Ease::InOutSine, 0.75f, 1, 0.8535534f},
      {Ease::InCubic, 0.25f, 1, 0.0156250f},
      {Ease::InCubic, 0.5f, 1, 0.1250000f},
      {Ease::InCubic, 0.75f, 1, 0.4218750f},
      {Ease::OutCubic, 0.25f, 1, 0.5781250f},
      {Ease::OutCubic, 0.5f, 1, 0.8750000f},
      {Ease::OutCubic, 0.75f, 1, 0.9843750f},
      {Ease::InOutCubic, 0.25f, 1, 0.0625000f},
      {Ease::InOutCubic, 0.5f, 1, 0.5000000f},
      {Ease::InOutCubic, 0.75f, 1, 0.9375000f},
      {Ease::InBack, 0.25f, 1, -0.0641366f},
      {Ease::InBack, 0.5f, 1, -0.0876975f},
      {Ease::InBack, 0.75f, 1, 0.1825903f},
      {Ease::OutBack, 0.25f, 1, 0.8174097f},
      {Ease::OutBack, 0.5f, 1, 1.0876975f},
      {Ease::OutBack, 0.75f, 1, 1.0641366f},
      {Ease::InOutBack, 0.25f, 1, -0.0996818f},
      {Ease::InOutBack, 0.5f, 1, 0.5000000f},
      {Ease::InOutBack, 0.75f, 1, 1.0996818f},
      {Ease::InOutBack, 0.85f, 1, 1.0682396f},
      // overshoot
      {Ease::OutBack, 0.5f, 3, 1.5130925f},
      {Ease::OutBack, 0.75f, 0.5f, 1.0242558f},
      {Ease::InBack, 0.25f, 2, -0.1438981f},
      {Ease::InOutBack, 0.25f, 0.5f, -0.0185909f},
      {Ease::InBack, 0.5f, 0, 0.1250000f},   // no overshoot: the cubic
      {Ease::OutSine, 0.5f, 2, 0.7071068f},  // ignored by the other curves
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseAt(c.ease, c.t, c.overshoot), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t << " overshoot " << c.overshoot;
  }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (Ease ease : kAll) {
    // Overshoot may bend a curve between its ends but must not move the ends themselves.
    for (float overshoot : {0.5f, 1.0f, 3.0f}) {
      EXPECT_NEAR(EaseAt(ease, 0, overshoot), 0, 1e-6f) << static_cast<int>(ease);
      EXPECT_NEAR(EaseAt(ease, 1, overshoot), 1, 1e-6f) << static_cast<int>(ease);
    }
    // Clamped input has to give the very same result as the end point, so these comparisons are
    // exact.
    EXPECT_EQ(EaseAt(ease, -2), EaseAt(ease, 0));
    EXPECT_EQ(EaseAt(ease, 5), EaseAt(ease, 1));
    // NaN never equals itself, so this also fails if NaN leaks through to the result.
    EXPECT_EQ(EaseAt(ease, std::numeric_limits<float>::quiet_NaN()), EaseAt(ease, 0));
  }
}

TEST(Ease, InAndOutMirrorEachOther) {
  const struct {
    Ease in, out, inOut;
  } families[] = {{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                  {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                  {Ease::InBack, Ease::OutBack, Ease::InOutBack}};
  for (const auto& f : families) {
    // 0.125 is exact in binary, so the loop lands on 1 precisely and samples nine points including
    // both ends.
    for (float t = 0; t <= 1.0f; t += 0.125f) {
      // For the cubic at 0.75: 1 - 0.25 cubed = 0.984375, the value OutCubic has in the table.
      EXPECT_NEAR(EaseAt(f.out, t), 1 - EaseAt(f.in, 1 - t), 1e-5f) << static_cast<int>(f.in) << " at " << t;
      EXPECT_NEAR(EaseAt(f.inOut, t) + EaseAt(f.inOut, 1 - t), 1, 1e-5f)
          << static_cast<int>(f.inOut) << " at " << t;
    }
  }
}

}  // namespace
}  // namespace kt
