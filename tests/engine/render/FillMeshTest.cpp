/*
 * Checks the polygons that cover the filled part of a unit square for each fill method. The
 * helpers measure a mesh without relying on its vertex order: Area sums the pieces, Covers tests
 * single points, and IsConvex checks the shape that both of them depend on. A table of cases at
 * the end feeds the parameterized test, while two plain tests fix the number of pieces and the
 * corner order. Coordinates run from 0 to 1, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FillMesh.h"

namespace kt {
namespace {

// Twice the signed area of the triangle a, b, c. The sign tells on which side of the line from a
// to b the point c lies, and 0 means on the line.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

using Polygons = std::vector<FillMesh::Polygon>;

// Splits each polygon into a fan from its first vertex, which is right only for convex ones.
// Pieces are added up separately, so an overlap would count twice and show as too large an area.
float Area(const Polygons& mesh) {
  float area = 0;
  for (const auto& polygon : mesh) {
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
      area += std::abs(Cross(polygon[0], polygon[i], polygon[i + 1])) / 2;
  }
  return area;
}

// Inside a convex polygon: on the same side of every edge.
bool Covers(const Polygons& mesh, Vec2 p) {
  for (const auto& polygon : mesh) {
    bool left = true, right = true;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const float side = Cross(polygon[i], polygon[(i + 1) % polygon.size()], p);
      left = left && side >= 0;
      right = right && side <= 0;
    }
    // Either winding is accepted, and a point on an edge counts as covered because the comparisons
    // include 0. Sample points in the cases therefore keep clear of the edges.
    if (left || right) return true;
  }
  return false;
}

// A convex outline turns one way all round, so left and right turns together mean a dent. Turns
// within 1e-6 count as straight, which lets rounding and points along an edge pass.
bool IsConvex(const FillMesh::Polygon& polygon) {
  bool positive = false, negative = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const float turn =
        Cross(polygon[i], polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]);
    positive = positive || turn > 1e-6f;
    negative = negative || turn < -1e-6f;
  }
  return !(positive && negative);
}

// One fill and what is expected of it: the total area, points it must cover and points it must
// leave free. Either list may be empty.
struct FillCase {
  FillMethod method;
  float amount;
  int origin;
  bool clockwise;
  float area;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, CoversTheFilledPartOnly) {
  const FillCase& c = GetParam();
  const Polygons mesh = FillMesh::Build(c.method, c.amount, c.origin, c.clockwise);
  EXPECT_NEAR(Area(mesh), c.area, 1e-4f);
  for (const auto& polygon : mesh) {
    EXPECT_GE(polygon.size(), 3u);
    EXPECT_TRUE(IsConvex(polygon));
    for (Vec2 p : polygon) {
      EXPECT_GE(p.x, -1e-5f);
      EXPECT_LE(p.x, 1 + 1e-5f);
      EXPECT_GE(p.y, -1e-5f);
      EXPECT_LE(p.y, 1 + 1e-5f);
    }
  }
  for (Vec2 p : c.inside) EXPECT_TRUE(Covers(mesh, p)) << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_FALSE(Covers(mesh, p)) << p.x << "," << p.y;
}

using M = FillMethod;
TEST(FillMesh, RadialFillsAreAtMostTwoConvexPieces) {
  for (float amount = 0.01f; amount < 1; amount += 0.01f) {
    for (bool clockwise : {true, false}) {
      const Polygons mesh = FillMesh::Build(FillMethod::Radial360, amount, 1, clockwise);
      // A slice of more than half a turn has a reflex angle at the centre, so one convex polygon
      // cannot hold it. The 1e-4 allows for the rounding that repeated adding of 0.01 builds up
      // around one half.
      EXPECT_EQ(mesh.size(), amount > 0.5f + 1e-4f ? 2u : 1u) << amount;
      for (const auto& polygon : mesh) EXPECT_TRUE(IsConvex(polygon)) << amount;
    }
  }
  // A quarter that ends on a corner is a plain upright square, drawn as fast as any rectangle.
  const Polygons quarter = FillMesh::Build(FillMethod::Radial360, 0.25f, 0, true);
  ASSERT_EQ(quarter.size(), 1u);
  EXPECT_EQ(quarter[0].size(), 4u);
}

TEST(FillMesh, RectangularFillsStayOneQuadInCornerOrder) {
  for (FillMethod method : {FillMethod::None, FillMethod::Horizontal, FillMethod::Vertical}) {
    const Polygons mesh = FillMesh::Build(method, 0.5f, 0, true);
    ASSERT_EQ(mesh.size(), 1u);
    ASSERT_EQ(mesh[0].size(), 4u);
    const auto& q = mesh[0];
    // The order is top left, top right, bottom right, bottom left.
    EXPECT_TRUE(q[0].x < q[1].x && q[0].y == q[1].y && q[2].x == q[1].x && q[2].y > q[1].y &&
                q[3].x == q[0].x);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, Fill,
    ::testing::Values(
        FillCase{M::None, 0.1f, 0, true, 1, {{0.9f, 0.9f}}, {}},
        FillCase{M::Horizontal, 0.3f, 0, true, 0.3f, {{0.2f, 0.5f}}, {{0.4f, 0.5f}}},
        FillCase{M::Horizontal, 0.3f, 1, true, 0.3f, {{0.8f, 0.5f}}, {{0.6f, 0.5f}}},
        FillCase{M::Vertical, 0.25f, 0, true, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.7f}}},  // from the bottom
        FillCase{M::Vertical, 0.25f, 1, true, 0.25f, {{0.5f, 0.1f}}, {{0.5f, 0.3f}}},  // from the top
        FillCase{M::Horizontal, 0, 0, true, 0, {}, {{0.01f, 0.5f}}},
        FillCase{M::Horizontal, NAN, 0, true, 0, {}, {{0.01f, 0.5f}}},
        FillCase{M::Vertical, 7, 0, true, 1, {{0.5f, 0.01f}}, {}},
        // Radial: a quarter from the top, clockwise, is the top-right quarter.
        FillCase{M::Radial360,
                 0.25f,
                 0,
                 true,
                 0.25f,
                 {{0.75f, 0.25f}, {0.55f, 0.02f}},
                 {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        FillCase{M::Radial360, 0.25f, 0, false, 0.25f, {{0.25f, 0.25f}}, {{0.75f, 0.25f}, {0.25f, 0.75f}}},
        FillCase{M::Radial360, 0.25f, 1, true, 0.25f, {{0.75f, 0.75f}}, {{0.75f, 0.25f}}},  // from the right
        FillCase{M::Radial360, 0.25f, 2, true, 0.25f, {{0.25f, 0.75f}}, {{0.75f, 0.75f}}},  // from the bottom
        FillCase{
            M::Radial360, 0.25f, 3, false, 0.25f, {{0.25f, 0.75f}}, {{0.25f, 0.25f}}},    // left, backwards
        FillCase{M::Radial360, 0.125f, 0, true, 0.125f, {{0.7f, 0.1f}}, {{0.9f, 0.3f}}},  // up to the corner
        FillCase{M::Radial360, 0.625f, 0, true, 0.625f, {{0.3f, 0.9f}, {0.8f, 0.8f}}, {{0.1f, 0.3f}}},
        FillCase{M::Radial360,
                 0.999f,
                 0,
                 true,
                 0.99921f,  // a square, not a circle: area is not the amount
                 {{0.1f, 0.1f}},
                 {{0.499f, 0.01f}}},
        FillCase{M::Radial360, 1, 0, true, 1, {{0.49f, 0.01f}}, {}},
        FillCase{M::Radial360, 0.25f, 6, true, 0.25f, {{0.25f, 0.75f}}, {}}));  // origins wrap around

}  // namespace
}  // namespace kt
