#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

using Json = nlohmann::json;

TEST(LayoutLoader, BuildsTheTreeWithItsRectsAndComponents) {
  Scene scene;
  LayoutLoader loader;
  const Json node = Json::parse(R"({
    "name": "HUD", "rect": {"stretch": true},
    "children": [
      {"name": "Coins", "rect": {"anchor": [1, 0], "pos": [-40, 30], "size": [300, 90]},
       "image": {"picture": "ui/coin", "color": "#FFC83D", "fill": "radial", "fillAmount": 0.5},
       "label": {"text": "60 EGP", "size": 48, "align": "right"},
       "children": [{"name": "Tap", "button": {}, "active": false}]}
    ]})");
  test::LogCapture log;
  GameObject* hud = loader.Load(node, scene.Root(), "hud.json");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  GameObject* coins = scene.Find("HUD/Coins");
  ASSERT_NE(coins, nullptr);
  const Rect bounds = coins->Transform().WorldBounds();
  EXPECT_FLOAT_EQ(bounds.x, 1920 - 40 - 300);
  EXPECT_FLOAT_EQ(bounds.y, 30);
  const Image* image = coins->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->picture, "ui/coin");
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(image->color, Color::Hex(0xFFC83D));
  EXPECT_EQ(coins->GetComponent<Label>()->Text(), "60 EGP");
  EXPECT_EQ(coins->GetComponent<Label>()->Align(), TextAlign::Right);
  GameObject* tap = scene.Find("HUD/Coins/Tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_FALSE(tap->ActiveSelf());
  EXPECT_NE(tap->GetComponent<Button>(), nullptr);
}

TEST(LayoutLoader, BadValuesWarnWithTheFileAndObjectAndFallBack) {
  struct Case {
    const char* json;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"name": "A", "colour": 1})", "object A: unknown key \"colour\""},
      {R"({"name": "A", "rect": {"pos": [1]}})", "\"pos\" must be two numbers"},
      {R"({"name": "A", "rect": {"size": "big"}})", "\"size\" must be two numbers"},
      {R"({"name": "A", "rect": {"posx": 3}})", "unknown rect key \"posx\""},
      {R"({"name": "A", "image": {"color": "red"}})", "must be a colour"},
      {R"({"name": "A", "image": {"fill": "spiral"}})", "\"fill\" must be one of none, horizontal"},
      {R"({"name": "A", "label": {"size": "12"}})", "\"size\" must be a number"},
      {R"({"name": "A", "children": [{"name": "B", "active": "yes"}]})", "object A/B: \"active\" must be"},
      {R"({"name": "A", "children": [3]})", "a child must be an object"},
      {R"({"name": "A", "button": true})", "\"button\" must be an object"},
  };
  for (const Case& c : cases) {
    Scene scene;
    LayoutLoader loader;
    test::LogCapture log;
    EXPECT_NE(loader.Load(Json::parse(c.json), scene.Root(), "screen.json"), nullptr) << c.json;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Layout screen.json")) << c.json;
    EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning)) << c.json;
  }
}

TEST(LayoutLoader, HostileFilesNeverCrash) {
  Scene scene;
  LayoutLoader loader;
  test::LogCapture log;
  Json deep = Json::object();
  Json* at = &deep;
  for (int i = 0; i < 200; ++i) {
    (*at)["children"] = Json::array({Json::object()});
    at = &(*at)["children"][0];
  }
  EXPECT_NE(loader.Load(deep, scene.Root(), "deep.json"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "nested too deep"));
  EXPECT_EQ(loader.Load(Json::array(), scene.Root(), "list.json"), nullptr);
  EXPECT_EQ(loader.LoadFile("no/such/file.json", scene.Root()), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "cannot be read"));
}

TEST(LayoutLoader, IncludesAnotherFileWithOverrides) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(
      folder.File("stars.json"),
      R"({"name": "Stars", "rect": {"size": [500, 100]}, "children": [{"name": "Row"}]})"));
  ASSERT_TRUE(
      FileSystem::WriteAtomic(folder.File("town.json"),
                              R"({"name": "Town", "children": [{"include": "stars.json", "active": false},
                                                                        {"include": "missing.json", "name": "Gap"},
                                                                        {"include": "../town.json", "name": "Up"},
                                                                        {"include": "/etc/hosts", "name": "Far"}]})"));
  Scene scene;
  LayoutLoader loader;
  test::LogCapture log;
  ASSERT_NE(loader.LoadFile(folder.File("town.json"), scene.Root()), nullptr);
  GameObject* stars = scene.Find("Town/Stars");
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->ActiveSelf());
  EXPECT_EQ(stars->Transform().sizeDelta, (Vec2{500, 100}));
  EXPECT_NE(scene.Find("Town/Stars/Row"), nullptr);
  EXPECT_NE(scene.Find("Town/Gap"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "missing.json cannot be read"));
  size_t refused = 0;
  for (const auto& entry : log.Entries()) {
    refused += entry.message.find("\"include\" must name a file of the layouts' folder") != std::string::npos;
  }
  EXPECT_EQ(refused, 2u) << "a way up and an absolute path are both refused";
  EXPECT_NE(scene.Find("Town/Up"), nullptr) << "the object is still built, with what it says itself";
}

class Spinner : public Component {
 public:
  float speed = 0;
};

TEST(LayoutLoader, AddsRegisteredComponentsByNameWithTheirSettings) {
  Scene scene;
  LayoutLoader loader;
  loader.RegisterComponent("Spinner", [](GameObject& object, const Json& node, LayoutLoader& l) {
    object.AddComponent<Spinner>().speed = l.Number(node, "speed", 1);
  });
  test::LogCapture log;
  loader.Load(
      Json::parse(R"({"name": "A", "components": ["Spinner", {"type": "Spinner", "speed": 3}, "Nope", 4]})"),
      scene.Root(), "a.json");
  std::vector<Spinner*> spinners;
  scene.Root().GetComponentsInChildren(spinners);
  ASSERT_EQ(spinners.size(), 2u);
  EXPECT_EQ(spinners[0]->speed, 1);
  EXPECT_EQ(spinners[1]->speed, 3);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown component \"Nope\""));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "must be a name or an object"));
}

TEST(LayoutLoader, ColoursTable) {
  EXPECT_EQ(LayoutLoader::ParseColor("#FF7A6B"), Color::Hex(0xFF7A6B));
  EXPECT_EQ(LayoutLoader::ParseColor("#3B2F2F80"), Color::Hex(0x3B2F2F, 128 / 255.0f));
  for (const char* bad : {"", "#", "FF7A6B", "#FF7A6", "#GG0000", "#FF7A6B8"}) {
    EXPECT_FALSE(LayoutLoader::ParseColor(bad).has_value()) << bad;
  }
}

TEST(LayoutLoader, ReportsEveryPictureItUsesWithTheFileAndObject) {
  Scene scene;
  LayoutLoader loader;
  std::vector<std::string> reported;
  loader.SetReferenceSink(
      [&reported](std::string_view kind, const std::string& name, const std::string& where) {
        reported.push_back(std::string(kind) + " " + name + " @ " + where);
      });
  loader.Register("badge", [](GameObject&, const Json& node, LayoutLoader& load) {
    load.Reference("picture", load.Text(node, "art"));
  });
  const Json node = Json::parse(R"({
    "name": "HUD", "image": {"picture": "hud/plate"},
    "children": [{"name": "Blank", "image": {}}, {"name": "Star", "badge": {"art": "hud/star"}}]})");
  ASSERT_NE(loader.Load(node, scene.Root(), "hud.json"), nullptr);
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<std::string>{"picture hud/plate @ hud.json, object HUD",
                                                "picture hud/star @ hud.json, object HUD/Star"}));
}

}  // namespace
}  // namespace kt
