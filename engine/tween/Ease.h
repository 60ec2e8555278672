#pragma once

namespace kt {

// Easing curves: each maps progress 0..1 to 0..1 (back curves overshoot on the way).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack
};

// The standard back constant (a 10 % overshoot); overshoot scales it, so 1 is the usual curve
// and 0 turns back easing into cubic.
inline constexpr float kBackConstant = 1.70158f;

// The eased value at progress t (clamped to 0..1). Only back curves use overshoot.
float EaseAt(Ease ease, float t, float overshoot = 1);

}  // namespace kt
