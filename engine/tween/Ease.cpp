/*
 * Computes the easing curves from progress that is first clamped to 0..1, with NaN counted as 0,
 * so the formulas need no range checks of their own. The InOut curves that test t join two halves
 * that meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kt {

float EaseAt(Ease ease, float t, float overshoot) {
  t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  const float s = kBackConstant * overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::InBack:
      // The curve dips below 0 before it rises: at t = 0.5 with overshoot 1 it gives 0.338 -
      // 0.425, about -0.088.
      return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((k + 1) * u - k) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
  }
  return t;
}

}  // namespace kt
