/*
 * Stores colour keys by clamped time and finds the span around a position by binary search, which
 * relies on the constructor clamping first and sorting after.
 */
#include "game/progress/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kt {
namespace {

float Unit(float value) {
  // Clamping would let a NaN through, and a NaN time would break the sort's ordering.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  for (Key& key : keys_) key.time = Unit(key.time);
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  if (keys_.empty()) return {1, 1, 1, 0};
  const float t = Unit(time);
  // The first key past t; the one before it opens the span.
  const auto after =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (after == keys_.begin()) return after->color;
  if (after == keys_.end()) return keys_.back().color;
  const Key& from = *(after - 1);
  // Here from.time <= t < after->time, so the divisor is above 0. Keys at 0.2 and 0.6 with t = 0.3
  // give 0.25.
  return Lerp(from.color, after->color, (t - from.time) / (after->time - from.time));
}

}  // namespace kt
