#include "engine/render/FillMesh.h"

#include <algorithm>
#include <cmath>

namespace kt {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void AddRect(std::vector<FillMesh::Polygon>& out, float left, float top, float right, float bottom) {
  out.push_back({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Where a ray from the centre at this angle (degrees clockwise from straight up) leaves the square.
Vec2 EdgePoint(float degrees) {
  const Vec2 direction{std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees)};
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return Vec2{0.5f, 0.5f} + direction * reach;
}

}  // namespace

std::vector<FillMesh::Polygon> FillMesh::Build(FillMethod method, float amount, int origin, bool clockwise) {
  std::vector<Polygon> out;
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

std::vector<FillMesh::Polygon> FillMesh::Radial(float amount, int origin, bool clockwise) {
  std::vector<Polygon> out;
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
    for (float corner = std::floor((start - 45) / 90 + 1) * 90 + 45; corner < end; corner += 90)
      angles.push_back(corner);
  } else {
    for (float corner = std::ceil((start - 45) / 90 - 1) * 90 + 45; corner > end; corner -= 90)
      angles.push_back(corner);
  }
  angles.push_back(end);
  // A fan of at most half a turn is convex; a longer one is split at the half turn.
  const float half = start + (clockwise ? 180.0f : -180.0f);
  if (std::abs(sweep) > 180) {
    auto past =
        std::find_if(angles.begin(), angles.end(), [&](float a) { return clockwise ? a > half : a < half; });
    angles.insert(past, half);
  }
  const Vec2 centre{0.5f, 0.5f};
  Polygon piece{centre, EdgePoint(start)};
  for (size_t i = 1; i < angles.size(); ++i) {
    piece.push_back(EdgePoint(angles[i]));
    if (angles[i] == half && i + 1 < angles.size()) {
      out.push_back(piece);
      piece = {centre, EdgePoint(half)};
    }
  }
  out.push_back(piece);
  return out;
}

}  // namespace kt
