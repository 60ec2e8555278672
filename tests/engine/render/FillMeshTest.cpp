#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FillMesh.h"

namespace kt {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float Area(const std::vector<Vec2>& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) area += std::abs(Cross(mesh[i], mesh[i + 1], mesh[i + 2])) / 2;
  return area;
}

bool Covers(const std::vector<Vec2>& mesh, Vec2 p) {
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const float a = Cross(mesh[i], mesh[i + 1], p), b = Cross(mesh[i + 1], mesh[i + 2], p),
                c = Cross(mesh[i + 2], mesh[i], p);
    if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
  }
  return false;
}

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
  const std::vector<Vec2> mesh = FillMesh::Build(c.method, c.amount, c.origin, c.clockwise);
  EXPECT_EQ(mesh.size() % 3, 0u);
  EXPECT_NEAR(Area(mesh), c.area, 1e-4f);
  for (Vec2 p : mesh) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1 + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 1 + 1e-5f);
  }
  for (Vec2 p : c.inside) EXPECT_TRUE(Covers(mesh, p)) << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_FALSE(Covers(mesh, p)) << p.x << "," << p.y;
}

using M = FillMethod;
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
        FillCase{M::Radial360, 0.25f, 0, true, 0.25f, {{0.75f, 0.25f}, {0.55f, 0.02f}}, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        FillCase{M::Radial360, 0.25f, 0, false, 0.25f, {{0.25f, 0.25f}}, {{0.75f, 0.25f}, {0.25f, 0.75f}}},
        FillCase{M::Radial360, 0.25f, 1, true, 0.25f, {{0.75f, 0.75f}}, {{0.75f, 0.25f}}},  // from the right
        FillCase{M::Radial360, 0.25f, 2, true, 0.25f, {{0.25f, 0.75f}}, {{0.75f, 0.75f}}},  // from the bottom
        FillCase{M::Radial360, 0.25f, 3, false, 0.25f, {{0.25f, 0.75f}}, {{0.25f, 0.25f}}},  // left, backwards
        FillCase{M::Radial360, 0.125f, 0, true, 0.125f, {{0.7f, 0.1f}}, {{0.9f, 0.3f}}},  // up to the corner
        FillCase{M::Radial360, 0.625f, 0, true, 0.625f, {{0.3f, 0.9f}, {0.8f, 0.8f}}, {{0.1f, 0.3f}}},
        FillCase{M::Radial360, 0.999f, 0, true, 0.99921f,  // a square, not a circle: area is not the amount
                  {{0.1f, 0.1f}}, {{0.499f, 0.01f}}},
        FillCase{M::Radial360, 1, 0, true, 1, {{0.49f, 0.01f}}, {}},
        FillCase{M::Radial360, 0.25f, 6, true, 0.25f, {{0.25f, 0.75f}}, {}}));  // origins wrap around

}  // namespace
}  // namespace kt
