/*
 * A float RGBA colour, built from packed hex and blended channel by channel.
 */
#pragma once

namespace kt {

// Linear 0..1 channels; alpha 1 is opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // 0xFFF8EC splits into 255, 248 and 236, giving about 1, 0.97 and 0.93.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// t is not clamped: outside 0..1 it extrapolates.
inline Color Lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace kt
