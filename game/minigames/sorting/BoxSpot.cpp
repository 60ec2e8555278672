/*
 * Finds a resting centre in two stages: the wanted point, moved inside the box, is taken if it is
 * clear; otherwise a grid of centres is searched for the least covered area, with distance
 * breaking near ties.
 */
#include "game/minigames/sorting/BoxSpot.h"

#include <algorithm>
#include <cmath>

namespace kt {
namespace {

// Candidate places lie this fraction of a piece apart, and at most this many across or down.
constexpr float kStep = 0.25f;
constexpr float kMostPlaces = 64;

// Pieces that merely touch have zero width or height in common and count as clear.
float Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  const float h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A piece larger than the box is centred in it.
float Within(float value, float low, float high) {
  // The first case also keeps std::clamp from getting reversed bounds, which is undefined
  // behaviour.
  return low > high ? (low + high) / 2 : std::clamp(value, low, high);
}

}  // namespace

Vec2 BoxSpot::For(const Rect& box, Vec2 size, Vec2 wanted, const std::vector<Rect>& taken) {
  // The negated test also catches a NaN size, which a plain <= 0 would let through.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(wanted.x) || !std::isfinite(wanted.y)) return wanted;
  const float left = box.x + size.x / 2, right = box.Right() - size.x / 2;
  const float top = box.y + size.y / 2, bottom = box.Bottom() - size.y / 2;
  const auto covered = [&](Vec2 centre) {
    const Rect piece{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    float area = 0;
    for (const Rect& other : taken) area += Overlap(piece, other);
    return area;
  };
  Vec2 best{Within(wanted.x, left, right), Within(wanted.y, top, bottom)};
  float bestArea = covered(best);
  if (bestArea == 0) return best;
  float bestDistance = (best - wanted).Length();
  // A piece 100 wide in a box 400 wide has a span of 300 and steps of 25, so 12 intervals and 13
  // columns. No span means one column, at the starting centre.
  const auto places = [](float span, float piece) {
    return span > 0 ? static_cast<int>(std::min(kMostPlaces, std::ceil(span / (piece * kStep)))) : 0;
  };
  const int columns = places(right - left, size.x), rows = places(bottom - top, size.y);
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vec2 centre{
          columns ? left + (right - left) * static_cast<float>(column) / static_cast<float>(columns) : best.x,
          rows ? top + (bottom - top) * static_cast<float>(row) / static_cast<float>(rows) : best.y};
      const float area = covered(centre), distance = (centre - wanted).Length();
      // Areas within half a square unit count as equal, so rounding noise cannot beat a nearer
      // place.
      if (area < bestArea - 0.5f || (area < bestArea + 0.5f && distance < bestDistance)) {
        best = centre, bestArea = area, bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace kt
