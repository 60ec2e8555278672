/*
 * Builds one small tree of objects with tagged components and checks lookups on it: by
 * slash-separated path, by component type on an object, upwards, downwards or across the scene,
 * and the active state that depends on ancestors. The fixture's members create the objects and its
 * constructor then attaches the components, so each test starts from a fresh copy of the tree
 * drawn below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace kt {
namespace {

// The text tells a test which of several components a lookup returned.
struct Tag : Component {
  explicit Tag(std::string text = "") : text(std::move(text)) {}
  std::string text;
};
// A lookup for Tag must accept this type, while one for Special must pass over a plain Tag.
struct Special : Tag {
  using Tag::Tag;
};
// Attached to nothing, so every lookup for it must return null.
struct Other : Component {};

// Canvas
//   HUD         Tag("hud")
//     Coins     Special("coins")
//     Day       Tag("day"), Tag("day2")
//   Panels
//     Market    (inactive)
//       Coins   Tag("market coins")
class SceneTree : public testing::Test {
 protected:
  SceneTree() {
    hud.AddComponent<Tag>("hud");
    coins.AddComponent<Special>("coins");
    day.AddComponent<Tag>("day");
    day.AddComponent<Tag>("day2");
    // Market alone is switched off; the Coins object under it keeps its own flag on.
    market.SetActive(false);
    marketCoins.AddComponent<Tag>("market coins");
  }
  // Members initialise in declaration order, so the scene comes first and each parent stands
  // before its children.
  Scene scene;
  GameObject& hud = scene.Root().AddChild("HUD");
  GameObject& coins = hud.AddChild("Coins");
  GameObject& day = hud.AddChild("Day");
  GameObject& panels = scene.Root().AddChild("Panels");
  GameObject& market = panels.AddChild("Market");
  GameObject& marketCoins = market.AddChild("Coins");
};

TEST_F(SceneTree, FindsByPathAndNamesNothingOtherwise) {
  const struct {
    const char* path;
    GameObject* expected;
  } cases[] = {
      {"HUD", &hud},
      {"HUD/Coins", &coins},
      {"Panels/Market/Coins", &marketCoins},  // inactive objects are found too
      {"", nullptr},
      {"Missing", nullptr},
      {"HUD/Missing", nullptr},
      {"HUD/Coins/Deeper", nullptr},
      {"/HUD", nullptr},
      {"HUD/", nullptr},
      {"HUD//Coins", nullptr},
      {"hud", nullptr},  // names are case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(scene.Find(c.path), c.expected) << '"' << c.path << '"';
  EXPECT_EQ(hud.Find("Day"), &day) << "relative to an object";
  EXPECT_EQ(marketCoins.Path(), "Panels/Market/Coins");
  EXPECT_EQ(scene.Root().Path(), "");
}

TEST_F(SceneTree, DestroyedObjectsAreNoLongerFound) {
  coins.Destroy();
  // The object is hidden from lookups as soon as Destroy() returns, before a frame has run; the
  // step then confirms it stays gone.
  EXPECT_EQ(scene.Find("HUD/Coins"), nullptr);
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(scene.Find("HUD/Coins"), nullptr);
  EXPECT_EQ(hud.ChildCount(), 1u);
}

TEST_F(SceneTree, FindsComponentsByTypeOnAnObjectItsParentsOrTheScene) {
  EXPECT_EQ(day.GetComponent<Tag>()->text, "day") << "the first of its type";
  EXPECT_EQ(coins.GetComponent<Tag>()->text, "coins") << "a derived type counts";
  EXPECT_EQ(hud.GetComponent<Special>(), nullptr);
  EXPECT_EQ(coins.GetComponent<Other>(), nullptr);

  EXPECT_EQ(coins.GetComponentInParent<Special>()->text, "coins") << "the object itself first";
  EXPECT_EQ(day.GetComponentInParent<Special>(), nullptr);
  EXPECT_EQ(marketCoins.GetComponentInParent<Tag>()->text, "market coins");
  // Neither Market nor its ancestors have a Tag, and the one on its child must not count in an
  // upward search.
  EXPECT_EQ(market.GetComponentInParent<Tag>(), nullptr);

  EXPECT_EQ(hud.GetComponentInChildren<Special>()->text, "coins");
  EXPECT_EQ(scene.FindComponent<Tag>()->text, "hud");
  EXPECT_EQ(scene.FindComponent<Other>(), nullptr);

  std::vector<std::string> all;
  for (Tag* tag : scene.FindComponents<Tag>()) all.push_back(tag->text);
  // A parent comes before its children, and Day's two tags keep the order they were added in. The
  // tag below inactive Market is included.
  EXPECT_EQ(all, (std::vector<std::string>{"hud", "coins", "day", "day2", "market coins"})) << "tree order";
}

TEST_F(SceneTree, ActiveInTheTreeOnlyWhenEveryAncestorIs) {
  EXPECT_TRUE(marketCoins.ActiveSelf());
  EXPECT_FALSE(marketCoins.ActiveInHierarchy());
  market.SetActive(true);
  EXPECT_TRUE(marketCoins.ActiveInHierarchy());
  panels.SetActive(false);
  EXPECT_FALSE(marketCoins.ActiveInHierarchy());
  EXPECT_TRUE(market.ActiveSelf());
}

}  // namespace
}  // namespace kt
