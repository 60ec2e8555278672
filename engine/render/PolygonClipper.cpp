#include "engine/render/PolygonClipper.h"

#include <cmath>

namespace kt {
namespace {

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixByte = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
           mixByte(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

float& Coordinate(SDL_Vertex& v, bool vertical) {
  return vertical ? v.position.y : v.position.x;
}

// Keeps the part on one side of the line where the coordinate equals bound.
void Cut(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& scratch, bool vertical, float bound,
         bool keepAbove) {
  auto side = [&](SDL_Vertex v) {
    return keepAbove ? Coordinate(v, vertical) - bound : bound - Coordinate(v, vertical);
  };
  scratch.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SDL_Vertex& a = polygon[i];
    const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) scratch.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // From the nearer end, which keeps precision when the other is very far away.
      SDL_Vertex cut =
          std::abs(sa) <= std::abs(sb) ? Between(a, b, sa / (sa - sb)) : Between(b, a, sb / (sb - sa));
      Coordinate(cut, vertical) = bound;
      scratch.push_back(cut);
    }
  }
  polygon.swap(scratch);
}

float TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

float LengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
  const float x = b.position.x - a.position.x, y = b.position.y - a.position.y;
  return x * x + y * y;
}

// Halved across its longest edge, which keeps the pieces from growing thin; the depth bounds the
// pieces of a triangle, whatever the limit.
void AppendTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float largestArea,
                    std::vector<SDL_Vertex>& out, int depth = 0) {
  constexpr int kDeepest = 12;
  if (!(TwiceArea(a, b, c) > 2 * largestArea) || depth == kDeepest) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const float ab = LengthSquared(a, b), bc = LengthSquared(b, c), ca = LengthSquared(c, a);
  if (ab >= bc && ab >= ca) {
    const SDL_Vertex middle = Between(a, b, 0.5f);
    AppendTriangle(a, middle, c, largestArea, out, depth + 1);
    AppendTriangle(middle, b, c, largestArea, out, depth + 1);
  } else if (bc >= ca) {
    AppendTriangle(b, c, a, largestArea, out, depth);
  } else {
    AppendTriangle(c, a, b, largestArea, out, depth);
  }
}

bool Same(float a, float b) {
  return std::abs(a - b) <= 1e-4f * (1 + std::abs(a) + std::abs(b));
}

// Four corners whose edges run along the axes, in either winding.
bool IsUprightRectangle(const SDL_Vertex* v) {
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint a = v[i].position, b = v[(i + 1) % 4].position;
    if (!Same(a.x, b.x) && !Same(a.y, b.y)) return false;
  }
  return true;
}

// SDL's software renderer turns two triangles that make an upright rectangle into a blit, and
// gets it right only for a picture drawn the right way round with the triangles sharing the
// top-left to bottom-right diagonal: otherwise it shifts the picture, turns it wrongly, or with
// large textures reads outside them. So an unturned picture is cut along that diagonal, and a
// turned or mirrored one into four triangles around its centre, which it draws as triangles.
bool AppendRectangle(const SDL_Vertex* v, float largestArea, std::vector<SDL_Vertex>& out) {
  size_t tl = 0, br = 0;
  for (size_t i = 1; i < 4; ++i) {
    if (v[i].position.x + v[i].position.y < v[tl].position.x + v[tl].position.y) tl = i;
    if (v[i].position.x + v[i].position.y > v[br].position.x + v[br].position.y) br = i;
  }
  const SDL_Vertex& a = v[tl];
  const SDL_Vertex& b = v[br];
  const SDL_Vertex& c = v[(tl + 1) % 4];  // a neighbour of the top-left corner
  const SDL_Vertex& d = v[(tl + 3) % 4];  // the other one
  const bool alongX = Same(c.position.y, a.position.y);
  const SDL_Vertex& right = alongX ? c : d;  // top-right
  const SDL_Vertex& below = alongX ? d : c;  // bottom-left
  const bool upright = right.tex_coord.x > a.tex_coord.x && Same(right.tex_coord.y, a.tex_coord.y) &&
                       below.tex_coord.y > a.tex_coord.y && Same(below.tex_coord.x, a.tex_coord.x);
  if (upright) {
    out.insert(out.end(), {a, right, b, a, b, below});
    return true;
  }
  const SDL_Vertex centre = Between(a, b, 0.5f);
  for (size_t i = 0; i < 4; ++i) AppendTriangle(centre, v[i], v[(i + 1) % 4], largestArea, out);
  return false;
}

}  // namespace

bool PolygonClipper::Append(const SDL_Vertex* polygon, size_t count, const SDL_FRect& bounds,
                            std::vector<SDL_Vertex>& out, float largestArea) {
  if (count < 3) return false;
  const float left = bounds.x, top = bounds.y, right = bounds.x + bounds.w, bottom = bounds.y + bounds.h;
  bool inside = true;
  for (size_t i = 0; i < count; ++i) {
    const SDL_FPoint p = polygon[i].position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    inside = inside && p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  auto fan = [&out, largestArea](const SDL_Vertex* v, size_t n) {
    if (n == 4 && IsUprightRectangle(v)) return AppendRectangle(v, largestArea, out);
    for (size_t i = 1; i + 1 < n; ++i) AppendTriangle(v[0], v[i], v[i + 1], largestArea, out);
    return false;
  };
  if (inside) return fan(polygon, count);
  thread_local std::vector<SDL_Vertex> clipped, scratch;
  clipped.assign(polygon, polygon + count);
  Cut(clipped, scratch, false, left, true);
  Cut(clipped, scratch, false, right, false);
  Cut(clipped, scratch, true, top, true);
  Cut(clipped, scratch, true, bottom, false);
  return fan(clipped.data(), clipped.size());
}

}  // namespace kt
