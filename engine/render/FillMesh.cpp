#include "engine/render/FillMesh.h"

#include <algorithm>
#include <cmath>

namespace kt {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void AddRect(std::vector<Vec2>& out, float left, float top, float right, float bottom) {
  out.insert(out.end(), {{left, top}, {right, top}, {right, bottom}, {left, top}, {right, bottom}, {left, bottom}});
}

// Where a ray from the centre at this angle (degrees clockwise from straight up) leaves the square.
Vec2 EdgePoint(float degrees) {
  const Vec2 direction{std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees)};
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return Vec2{0.5f, 0.5f} + direction * reach;
}

}  // namespace

std::vector<Vec2> FillMesh::Build(FillMethod method, float amount, int origin, bool clockwise) {
  std::vector<Vec2> out;
  if (method == FillMethod::None) {
    AddRect(out, 0, 0, 1, 1);
    return out;
  }
  if (!(amount > 0)) return out;  // also NaN
  amount = std::min(amount, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) {
        AddRect(out, 1 - amount, 0, 1, 1);
      } else {
        AddRect(out, 0, 0, amount, 1);
      }
      break;
    case FillMethod::Vertical:
      if (origin == 1) {
        AddRect(out, 0, 0, 1, amount);
      } else {
        AddRect(out, 0, 1 - amount, 1, 1);
      }
      break;
    case FillMethod::Radial360:
      out = Radial(amount, origin, clockwise);
      break;
    case FillMethod::None:
      break;
  }
  return out;
}

std::vector<Vec2> FillMesh::Radial(float amount, int origin, bool clockwise) {
  std::vector<Vec2> out;
  if (amount >= 1) {
    AddRect(out, 0, 0, 1, 1);
    return out;
  }
  // Angles grow clockwise from the top; the sweep runs from the origin's side.
  const float start = static_cast<float>(((origin % 4) + 4) % 4) * 90.0f;
  const float sweep = amount * 360.0f * (clockwise ? 1.0f : -1.0f);
  const float end = start + sweep;
  std::vector<float> angles{start};
  // The square's corners lie at 45 + 90k degrees; each one the sweep passes bends the edge.
  if (clockwise) {
    for (float corner = std::floor((start - 45) / 90 + 1) * 90 + 45; corner < end; corner += 90) angles.push_back(corner);
  } else {
    for (float corner = std::ceil((start - 45) / 90 - 1) * 90 + 45; corner > end; corner -= 90) angles.push_back(corner);
  }
  angles.push_back(end);
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 1; i < angles.size(); ++i) {
    out.push_back(centre);
    out.push_back(EdgePoint(angles[i - 1]));
    out.push_back(EdgePoint(angles[i]));
  }
  return out;
}

}  // namespace kt
