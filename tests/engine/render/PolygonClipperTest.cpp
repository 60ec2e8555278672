/*
 * Checks how a textured polygon is cut to a rectangle and turned into a triangle list. Append
 * takes the outline and the bounds and adds three vertices a triangle to the output, with texture
 * coordinates interpolated at the cuts. Its way of splitting depends on the shape: upright
 * rectangles become two triangles from the top left, turned or mirrored ones four around the
 * centre, and others may be halved down to a largest area. The tests compare areas and check that
 * the texture mapping still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PolygonClipper.h"

namespace kt {
namespace {

// The full area is 100 * 50 = 5000, the most that any clipped result can cover.
constexpr SDL_FRect kBounds{0, 0, 100, 50};

SDL_Vertex V(float x, float y, float u, float v) {
  return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

// Reads the vertices in threes and ignores winding. An incomplete last triangle is skipped, so a
// bad vertex count has to be checked separately.
float Area(const std::vector<SDL_Vertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const SDL_FPoint a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

TEST(PolygonClipper, InsidePolygonsPassUnchangedAsAFan) {
  const SDL_Vertex quad[4] = {V(10, 10, 0, 0), V(60, 10, 1, 0), V(60, 40, 1, 1), V(10, 40, 0, 1)};
  std::vector<SDL_Vertex> out;
  PolygonClipper::Append(quad, 4, kBounds, out);
  ASSERT_EQ(out.size(), 6u);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(out[i].position.x, quad[order[i]].position.x);
    EXPECT_EQ(out[i].tex_coord.y, quad[order[i]].tex_coord.y);
  }
}

TEST(PolygonClipper, UprightRectanglesFanFromTheirTopLeftCorner) {
  // Any first corner and either winding (a mirrored picture winds the other way).
  const SDL_Vertex tl = V(10, 10, 0, 0), tr = V(60, 10, 1, 0), br = V(60, 40, 1, 1), bl = V(10, 40, 0, 1);
  // The first four start at each corner in turn; the last two run the other way round.
  const SDL_Vertex orders[][4] = {{tl, tr, br, bl}, {tr, br, bl, tl}, {br, bl, tl, tr},
                                  {bl, tl, tr, br}, {tr, tl, bl, br}, {bl, br, tr, tl}};
  for (const auto& quad : orders) {
    // The second bounds span x from 20 to 50, so they cut the rectangle left and right and its
    // top-left corner moves from x = 10 to 20. Its top and bottom, 10 and 40, stay as they are.
    for (SDL_FRect bounds : {kBounds, SDL_FRect{20, 0, 30, 50}}) {
      std::vector<SDL_Vertex> out;
      PolygonClipper::Append(quad, 4, bounds, out);
      ASSERT_EQ(out.size(), 6u);
      EXPECT_EQ(out[0].position.x, std::max(10.0f, bounds.x));
      EXPECT_EQ(out[0].position.y, 10);
      EXPECT_EQ(out[3].position.x, out[0].position.x);  // both triangles share the corner
      EXPECT_EQ(out[3].position.y, out[0].position.y);
      EXPECT_EQ(out[2].position.x, out[4].position.x);  // and the diagonal to the bottom-right
      EXPECT_EQ(out[2].position.y, 40);
      EXPECT_EQ(out[4].position.y, 40);
    }
  }
}

TEST(PolygonClipper, TurnedOrMirroredRectanglesAreSplitAroundTheirCentre) {
  // Both outlines are upright in position; only the texture coordinates are turned by a quarter or
  // flipped left to right.
  const SDL_Vertex turned[4] = {V(10, 10, 0, 1), V(60, 10, 0, 0), V(60, 40, 1, 0), V(10, 40, 1, 1)};
  const SDL_Vertex mirrored[4] = {V(10, 10, 1, 0), V(60, 10, 0, 0), V(60, 40, 0, 1), V(10, 40, 1, 1)};
  for (const SDL_Vertex* quad : {turned, mirrored}) {
    std::vector<SDL_Vertex> out;
    PolygonClipper::Append(quad, 4, kBounds, out);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_NEAR(Area(out), 50 * 30, 1e-3f);
    for (size_t i = 0; i < out.size(); i += 3) {
      // Each of the four triangles starts at the centre: ((10 + 60) / 2, (10 + 40) / 2) = (35,
      // 25), where both texture coordinates are 0.5.
      EXPECT_FLOAT_EQ(out[i].position.x, 35);
      EXPECT_FLOAT_EQ(out[i].position.y, 25);
      EXPECT_FLOAT_EQ(out[i].tex_coord.x, 0.5f);
      EXPECT_FLOAT_EQ(out[i].tex_coord.y, 0.5f);
    }
  }
}

TEST(PolygonClipper, PartsOutsideAreCutAwayAndTextureCoordinatesFollow) {
  // A picture ten times wider than the bounds, centred on them.
  const SDL_Vertex quad[4] = {V(-450, 0, 0, 0), V(550, 0, 1, 0), V(550, 50, 1, 1), V(-450, 50, 0, 1)};
  std::vector<SDL_Vertex> out;
  PolygonClipper::Append(quad, 4, kBounds, out);
  EXPECT_NEAR(Area(out), 100 * 50, 1e-2f);
  for (const SDL_Vertex& v : out) {
    EXPECT_GE(v.position.x, -1e-3f);
    EXPECT_LE(v.position.x, 100 + 1e-3f);
    // u runs 0..1 over x -450..550, so the visible part is 0.45..0.55.
    EXPECT_NEAR(v.tex_coord.x, (v.position.x + 450) / 1000, 1e-4f);
  }
}

TEST(PolygonClipper, TrianglesLargerThanTheLimitAreHalvedWithTheirTextureCoordinates) {
  // u follows x (or runs against it, mirrored) and v follows y over the bounds; every piece must
  // keep that mapping.
  auto at = [](float x, float y) { return V(x, y, x / 100, y / 50); };
  auto mirrored = [](float x, float y) { return V(x, y, 1 - x / 100, y / 50); };
  struct Case {
    std::vector<SDL_Vertex> polygon;
    bool blitted;  // an upright rectangle, left whole
  } cases[] = {
      {{at(0, 0), at(100, 0), at(100, 50), at(0, 50)}, true},
      {{at(0, 0), at(100, 0), at(100, 50)}, false},
      {{at(50, -30), at(130, 25), at(50, 80), at(-30, 25)}, false},  // turned, cut by all four sides
      {{mirrored(0, 0), mirrored(100, 0), mirrored(100, 50), mirrored(0, 50)}, false},
  };
  // Largest area of one triangle. The triangle case covers 2500, so it needs at least 63 pieces.
  constexpr float kLargest = 40;
  for (const Case& c : cases) {
    std::vector<SDL_Vertex> whole, halved;
    const bool blitted =
        PolygonClipper::Append(c.polygon.data(), c.polygon.size(), kBounds, halved, kLargest);
    EXPECT_EQ(blitted, c.blitted);
    PolygonClipper::Append(c.polygon.data(), c.polygon.size(), kBounds, whole);
    // Splitting must neither lose nor double any area compared with the same polygon clipped
    // without a limit.
    EXPECT_NEAR(Area(halved), Area(whole), Area(whole) * 1e-4f);
    if (c.blitted) {
      // An upright, unmirrored rectangle ignores the limit: it stays two triangles of 2500 each.
      EXPECT_EQ(halved.size(), 6u);
      continue;
    }
    // Tells from the first vertex which mapping the case was built with: a mirrored one has u = 1
    // at x = 0, where the plain one has 0.
    const bool flipped = c.polygon[0].tex_coord.x != c.polygon[0].position.x / 100;
    for (size_t i = 0; i < halved.size(); i += 3) {
      const std::vector<SDL_Vertex> triangle(halved.begin() + i, halved.begin() + i + 3);
      EXPECT_LE(Area(triangle), kLargest);
      for (const SDL_Vertex& v : triangle) {
        EXPECT_NEAR(v.tex_coord.x, flipped ? 1 - v.position.x / 100 : v.position.x / 100, 1e-4f);
        EXPECT_NEAR(v.tex_coord.y, v.position.y / 50, 1e-4f);
      }
    }
  }
}

TEST(PolygonClipper, HugeOutsideOrBrokenPolygonsLeaveLittleOrNothing) {
  struct Case {
    std::vector<SDL_Vertex> polygon;
    float area;
  } cases[] = {
      {{V(-1e30f, -1e30f, 0, 0), V(1e30f, -1e30f, 1, 0), V(1e30f, 1e30f, 1, 1), V(-1e30f, 1e30f, 0, 1)},
       5000},
      {{V(200, 0, 0, 0), V(300, 0, 1, 0), V(300, 50, 1, 1)}, 0},  // wholly outside
      {{V(NAN, 0, 0, 0), V(30, 0, 1, 0), V(30, 30, 1, 1)}, 0},
      {{V(0, 0, 0, 0), V(INFINITY, 0, 1, 0), V(30, 30, 1, 1)}, 0},
      {{V(0, 0, 0, 0), V(30, 0, 1, 0)}, 0},  // not a polygon
      {{V(-10, 25, 0, 0), V(50, -35, 0, 0), V(110, 25, 0, 0), V(50, 85, 0, 0)},
       5000 - 4 * 112.5f},  // corners cut
  };
  // The diamond in the last case holds points with |x - 50| + |y - 25| up to 60. A corner of the
  // bounds has 50 + 25 = 75, which is 15 too far, so each corner loses a triangle of 15 * 15 / 2 =
  // 112.5.
  for (const Case& c : cases) {
    std::vector<SDL_Vertex> out;
    PolygonClipper::Append(c.polygon.data(), c.polygon.size(), kBounds, out);
    EXPECT_EQ(out.size() % 3, 0u);
    // The fixed part of the tolerance is for the cases whose expected area is 0, where a relative
    // one would allow nothing.
    EXPECT_NEAR(Area(out), c.area, c.area * 1e-3f + 1e-3f);
  }
}

}  // namespace
}  // namespace kt
