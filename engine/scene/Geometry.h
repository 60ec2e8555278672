/*
 * Small value types for 2D layout: points, rectangles and affine maps, with the arithmetic that
 * places one coordinate space inside another.
 */
#pragma once
#include <cmath>

namespace kt {

// Canvas coordinates: x to the right, y downwards, in reference pixels (1920 x 1080 canvas).
struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  Vec2& operator+=(Vec2 b) { return *this = *this + b; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

// t is not clamped: Lerp(10, 20, 1.5) gives 25.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

struct Rect {
  float x = 0;  // left
  float y = 0;  // top
  float w = 0;
  float h = 0;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  // Right and bottom edges are excluded, so a point on the border of two touching rectangles
  // belongs to one of them, and an empty rectangle contains nothing.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // The product applies n first, then m, so a parent's map goes on the left.
  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }

  Affine Inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane, such as one with a zero scale, has no inverse; the identity
    // is returned.
    if (det == 0) return {};
    const float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Undoes the translation in the inverted axes: scale 2 with tx 10 gives a = 0.5 and tx = -5,
    // so 14 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }

  // Translation, then rotation (degrees, clockwise on screen), then scale.
  static Affine Compose(Vec2 translation, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, translation.x, translation.y};  // most objects
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // A point is scaled first, then rotated, then moved: at 90 degrees and scale 2, (1, 0) becomes
    // about (0, 2) before the translation.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
};

}  // namespace kt
