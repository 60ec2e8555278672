#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace kt {
namespace {

// A panel at (100, 50) turned a quarter clockwise and doubled, a card inside it off its centre,
// and a stretched badge at the card's top-left corner: panel space (x, y) lands on the canvas at
// (100 - 2y, 50 + 2x).
struct Turned : ::testing::Test {
  Scene scene;
  GameObject& panel = scene.Root().AddChild("Panel");
  GameObject& card = panel.AddChild("Card");
  GameObject& badge = card.AddChild("Badge");

  Turned() {
    panel.Transform().Place({0, 0}, {100, 50}, {200, 100});
    panel.Transform().localRotation = 90;
    panel.Transform().localScale = {2, 2};
    card.Transform().sizeDelta = {20, 10};
    card.Transform().anchoredPosition = {10, 0};  // (110, 50) in the panel
    badge.Transform().Place({0, 0}, {0, 0}, {5, 5});
    badge.Transform().localScale = {2, 3};
  }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(Turned, WorldPlacesFollowEveryParentsTurnScaleAndSize) {
  ExpectNear(card.Transform().WorldPosition(), {0, 270});
  const auto corners = card.Transform().WorldCorners();
  ExpectNear(corners[0], {10, 250});
  ExpectNear(corners[1], {10, 290});
  ExpectNear(corners[2], {-10, 290});
  ExpectNear(corners[3], {-10, 250});
  ExpectNear(badge.Transform().WorldPosition(), corners[0]);
  ExpectNear(badge.Transform().WorldCorners()[2], {-20, 270});  // (10, 15) past the card's corner
  ExpectNear(badge.Transform().LocalToWorld().Apply({5, 5}), {-20, 270});
}

TEST_F(Turned, SettingTheWorldPositionMovesTheAnchoredOffset) {
  card.Transform().SetWorldPosition({40, 300});  // (125, 30) in the panel
  ExpectNear(card.Transform().anchoredPosition, {25, -20});
  ExpectNear(card.Transform().WorldPosition(), {40, 300});
  badge.Transform().SetWorldPosition({0, 0});
  ExpectNear(badge.Transform().WorldPosition(), {0, 0});
}

}  // namespace
}  // namespace kt
