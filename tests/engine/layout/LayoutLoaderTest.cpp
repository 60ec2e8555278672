/*
 * Feeds JSON descriptions of object trees to LayoutLoader and checks the objects, components and
 * log entries that come out. Tests that call Load hand over parsed JSON with a file name that
 * serves as a label in messages, while tests about files, includes and templates write real ones
 * into a temporary folder first. Trees are looked up afterwards by slash-separated paths from the
 * scene's root. Where messages matter, a LogCapture is created before the load it watches, and
 * custom component types are registered on the loader before a layout names them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/pool/ObjectTemplate.h"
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
       "image": {"picture": "ui/coin", "color": "#FFC83D", "fillMethod": "radial", "fillAmount": 0.5},
       "label": {"text": "60 EGP", "fontSize": 48, "align": "right"},
       "children": [{"name": "Tap", "button": {}, "active": false}]}
    ]})");
  test::LogCapture log;
  GameObject* hud = loader.Load(node, scene.Root(), "hud.json");
  ASSERT_NE(hud, nullptr);
  // No warning at all means the loader knew every key and accepted every value in this layout, so
  // a key it stopped supporting would show up here.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  GameObject* coins = scene.Find("HUD/Coins");
  ASSERT_NE(coins, nullptr);
  const Rect bounds = coins->Transform().WorldBounds();
  // The anchor [1, 0] puts the reference point at the right edge of a scene 1920 wide. The offset
  // of -40 moves it to 1880, and the left edge lies a full width of 300 further left, at 1580.
  // That holds only if the pivot follows the anchor when the layout gives none.
  EXPECT_FLOAT_EQ(bounds.x, 1920 - 40 - 300);
  EXPECT_FLOAT_EQ(bounds.y, 30);
  const Image* image = coins->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->picture, "ui/coin");
  // The layout's word "radial" stands for the Radial360 enumerator, so the two spellings differ on
  // purpose.
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(image->color, Color::Hex(0xFFC83D));
  EXPECT_EQ(coins->GetComponent<Label>()->Text(), "60 EGP");
  EXPECT_EQ(coins->GetComponent<Label>()->Align(), TextAlign::Right);
  GameObject* tap = scene.Find("HUD/Coins/Tap");
  ASSERT_NE(tap, nullptr);
  // Find reaches Tap although it is inactive, so a null result would mean it was not built, not
  // that it was switched off.
  EXPECT_FALSE(tap->ActiveSelf());
  EXPECT_NE(tap->GetComponent<Button>(), nullptr);
}

// Every row holds one mistake, and the load must still return an object. Mistakes are reported at
// warning level with the file's label, the object's path from the top of the tree and, for a
// component's settings, its key in brackets.
TEST(LayoutLoader, BadValuesWarnWithTheFileAndObjectAndFallBack) {
  struct Case {
    const char* json;
    const char* warning;
  };
  // The expected texts are fragments, so a row checks just the part that matters to it. A button
  // inside the "components" list is reported as (button), the same form a key written directly on
  // the object gets.
  const Case cases[] = {
      {R"({"name": "A", "colour": 1})", "object A: unknown key \"colour\""},
      {R"({"name": "A", "rect": {"pos": [1]}})", "\"pos\" must be two numbers"},
      {R"({"name": "A", "rect": {"size": "big"}})", "\"size\" must be two numbers"},
      {R"({"name": "A", "rect": {"posx": 3}})", "object A (rect): unknown key \"posx\""},
      {R"({"name": "A", "image": {"color": "red"}})", "must be a colour"},
      {R"({"name": "A", "image": {"fillMethod": "spiral"}})",
       "\"fillMethod\" must be one of none, horizontal"},
      {R"({"name": "A", "label": {"fontSize": "12"}})", "\"fontSize\" must be a number"},
      {R"({"name": "A", "children": [{"name": "B", "image": {"pictur": "x"}}]})",
       "object A/B (image): unknown key \"pictur\""},
      {R"({"name": "A", "label": {"txt": "hi"}})", "object A (label): unknown key \"txt\""},
      {R"({"name": "A", "group": {"alfa": 0.5}})", "object A (group): unknown key \"alfa\""},
      {R"({"name": "A", "components": [{"type": "button", "interactible": false}]})",
       "object A (button): unknown key \"interactible\""},
      {R"({"name": "A", "children": [{"name": "B", "active": "yes"}]})", "object A/B: \"active\" must be"},
      {R"({"name": "A", "children": [3]})", "a child must be an object"},
      {R"({"name": "A", "button": true})", "\"button\" must be an object"},
  };
  for (const Case& c : cases) {
    // A fresh scene, loader and capture for each row keep a warning from an earlier row from
    // satisfying a later one.
    Scene scene;
    LayoutLoader loader;
    test::LogCapture log;
    EXPECT_NE(loader.Load(Json::parse(c.json), scene.Root(), "screen.json"), nullptr) << c.json;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Layout screen.json")) << c.json;
    EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning)) << c.json;
  }
}

// A tree that is too deep still yields an object and a warning, whereas a top level that is not an
// object, or a main file that cannot be read, yields null.
TEST(LayoutLoader, HostileFilesNeverCrash) {
  Scene scene;
  LayoutLoader loader;
  test::LogCapture log;
  Json deep = Json::object();
  Json* at = &deep;
  for (int i = 0; i < 200; ++i) {
    (*at)["children"] = Json::array({Json::object()});
    // The pointer moves to the new innermost object. The next round adds a key inside that object
    // without moving it, so the pointer stays valid and 200 levels hang in one chain, none of them
    // with a name.
    at = &(*at)["children"][0];
  }
  EXPECT_NE(loader.Load(deep, scene.Root(), "deep.json"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "nested too deep"));
  EXPECT_EQ(loader.Load(Json::array(), scene.Root(), "list.json"), nullptr);
  // A main file that cannot be read is logged as an error, unlike an include that cannot be read,
  // which is only a warning because the rest of the tree can still be built.
  EXPECT_EQ(loader.LoadFile("no/such/file.json", scene.Root()), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "cannot be read"));
}

// The entry that includes a file may carry keys of its own, which win over the file's. No layouts'
// folder is set on the loader here, yet a file beside town.json is found and a path leading up is
// refused.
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
  // "active" comes from the including entry, while the name, the size and the child Row come from
  // stars.json because the entry does not mention them.
  EXPECT_FALSE(stars->ActiveSelf());
  EXPECT_EQ(stars->Transform().sizeDelta, (Vec2{500, 100}));
  EXPECT_NE(scene.Find("Town/Stars/Row"), nullptr);
  // An include that cannot be read costs only its contents: the entry's own name is enough to
  // build Gap.
  EXPECT_NE(scene.Find("Town/Gap"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "missing.json cannot be read"));
  size_t refused = 0;
  for (const auto& entry : log.Entries()) {
    // The comparison adds 1 or 0. Has would be satisfied by a single refusal, so the entries are
    // counted to prove that both paths were turned down.
    refused += entry.message.find("\"include\" must name a file of the layouts' folder") != std::string::npos;
  }
  EXPECT_EQ(refused, 2u) << "a way up and an absolute path are both refused";
  EXPECT_NE(scene.Find("Town/Up"), nullptr) << "the object is still built, with what it says itself";
}

// Numbers outside a field's range are moved to the nearer end and reported with the value as
// written, instead of being dropped for the default.
TEST(LayoutLoader, NumbersOutOfRangeAreClampedWithAWarning) {
  struct Case {
    const char* json;
    const char* warning;
    float fillAmount;
    int fillOrigin;
  };
  // A row also states the field it does not set, which keeps its default of 1 for fillAmount and 0
  // for fillOrigin. The value 1e30 does not fit an int, so it has to be clamped to 3 before it is
  // converted. In the last row -1e300 becomes 0, while the origin 2 lies in range and passes
  // unchanged.
  const Case cases[] = {
      {R"({"fillOrigin": 1e30})", "\"fillOrigin\" 1e+30 lies outside 0 to 3", 1, 3},
      {R"({"fillOrigin": -7})", "\"fillOrigin\" -7 lies outside 0 to 3", 1, 0},
      {R"({"fillAmount": 2.5})", "\"fillAmount\" 2.5 lies outside 0 to 1", 1, 0},
      {R"({"fillAmount": -1e300, "fillOrigin": 2})", "\"fillAmount\" -1e+300 lies outside", 0, 2},
  };
  for (const Case& c : cases) {
    Scene scene;
    LayoutLoader loader;
    test::LogCapture log;
    Json node = Json::parse(R"({"name": "Dial", "image": {}})");
    // Puts the row's settings in place of the empty image object, so the rows need not repeat the
    // object around them.
    node["image"] = Json::parse(c.json);
    loader.Load(node, scene.Root(), "dial.json");
    const Image* image = scene.Find("Dial")->GetComponent<Image>();
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "Layout dial.json, object Dial (image): " + std::string(c.warning)))
        << c.json;
    EXPECT_EQ(image->fillAmount, c.fillAmount) << c.json;
    EXPECT_EQ(image->fillOrigin, c.fillOrigin) << c.json;
  }
}

// A component that describes its own settings: registering it takes just a key, without a separate
// table of fields.
class Spinner : public Component {
 public:
  float speed = 1;
  static const ComponentFields<Spinner>& Fields() {
    // The entry ties the JSON key "speed" to the member and limits it to 0 to 10. A static local
    // is built once and lives until the program ends, so the returned reference stays valid.
    static const auto fields = ComponentFields<Spinner>().Field("speed", &Spinner::speed, FloatValue{0, 10});
    return fields;
  }
};

// Naming a component beside "name" and listing it under "components" both add one, and the two
// ways add up rather than replace each other.
TEST(LayoutLoader, AddsRegisteredComponentsByKeyOrListWithTheirSettings) {
  Scene scene;
  LayoutLoader loader;
  ASSERT_TRUE(loader.Components().Register<Spinner>("spinner"));
  test::LogCapture log;
  loader.Load(Json::parse(R"({"name": "A", "spinner": {"speed": 5},
                              "components": ["spinner", {"type": "spinner", "speed": 3}, "Nope", 4]})"),
              scene.Root(), "a.json");
  std::vector<Spinner*> spinners;
  scene.Root().GetComponentsInChildren(spinners);
  // Stops the test before the indexing below if a component is missing. The name "Nope" and the
  // number 4 add nothing, which leaves three.
  ASSERT_EQ(spinners.size(), 3u);
  // The order is part of the check: the list's entries come first, with the bare name keeping the
  // default 1 and the object setting 3, then the one named by its own key with 5, although that
  // key stands first in the text.
  EXPECT_EQ(spinners[0]->speed, 1);
  EXPECT_EQ(spinners[1]->speed, 3);
  EXPECT_EQ(spinners[2]->speed, 5);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown component \"Nope\""));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "must be a name or an object"));
}

TEST(LayoutLoader, AKeyRegisteredTwiceIsRefused) {
  Scene scene;
  LayoutLoader loader;
  test::LogCapture log;
  EXPECT_TRUE(loader.Components().Register<Spinner>("spinner"));
  EXPECT_FALSE(loader.Components().Register<Spinner>("spinner"));
  EXPECT_FALSE(loader.Components().Register<Spinner>("image")) << "an engine key is taken too";
  EXPECT_TRUE(log.Has(LogLevel::Error, "\"image\" is registered twice"));
  // Loading after the refused attempts shows that they left the table alone: "image" still builds
  // an Image and no Spinner.
  loader.Load(Json::parse(R"({"name": "A", "image": {}})"), scene.Root(), "a.json");
  EXPECT_NE(scene.Find("A")->GetComponent<Image>(), nullptr) << "the first registration stands";
  EXPECT_EQ(scene.Find("A")->GetComponent<Spinner>(), nullptr);
}

TEST(LayoutLoader, ATypeOnlyCodeBuildsIsDumpedButNotBuiltFromALayout) {
  Scene scene;
  LayoutLoader loader;
  // Declare makes the key and its fields known for writing out without letting a layout create the
  // component, where Register would allow both.
  ASSERT_TRUE(loader.Components().Declare<Spinner>("spinner"));
  test::LogCapture log;
  loader.Load(Json::parse(R"({"name": "A", "spinner": {"speed": 2}})"), scene.Root(), "a.json");
  EXPECT_EQ(scene.Find("A")->GetComponent<Spinner>(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "object A: \"spinner\" is built by the game, not by layouts"));
  // The object itself was built despite the refused key, so code can add the component to it.
  Spinner& spinner = scene.Find("A")->AddComponent<Spinner>();
  spinner.speed = 4;
  // The entry is looked up from the component, not from a key, and its write turns the current
  // values into a dump: speed 4 as set by code, not the 2 from the layout.
  const auto* entry = loader.Components().Of(spinner);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, "spinner");
  EXPECT_EQ(entry->write(spinner), FieldDump({{"speed", 4}}));
}

// An include is resolved against the folder of the file that contains it, and the result must stay
// inside the folder given to SetFolder. From panels/shop.json, "shelf.json" means
// panels/shelf.json and "../sign.json" means sign.json at the top, while "../../outside.json"
// leaves the folder and is refused.
TEST(LayoutLoader, IncludesAreFoundBesideTheIncludingFileAndWarningsNameIt) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("town.json"),
                                      R"({"name": "Town", "children": [{"include": "panels/shop.json"}]})"));
  // The folder has to exist first, because WriteAtomic fails when the parent folder is missing.
  std::filesystem::create_directories(folder.File("panels"));
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("panels/shop.json"),
                                      R"({"name": "Shop", "children": [{"include": "shelf.json"},
                                                                       {"include": "../sign.json"},
                                                                       {"include": "../../outside.json", "name": "Out"}]})"));
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("panels/shelf.json"),
                                      R"({"name": "Shelf", "image": {"colr": "#FFFFFF"}})"));
  ASSERT_TRUE(
      FileSystem::WriteAtomic(folder.File("sign.json"), R"({"name": "Sign", "label": {"text": "Open"}})"));
  Scene scene;
  LayoutLoader loader;
  loader.SetFolder(folder.Path());
  test::LogCapture log;
  ASSERT_NE(loader.LoadFile(folder.File("town.json"), scene.Root()), nullptr);
  EXPECT_NE(scene.Find("Town/Shop/Shelf"), nullptr);
  ASSERT_NE(scene.Find("Town/Shop/Sign"), nullptr) << "a way up that stays inside the layouts' folder";
  EXPECT_EQ(scene.Find("Town/Shop/Sign")->GetComponent<Label>()->Text(), "Open");
  // The message names shelf.json, where the mistake stands, but gives the object's path through
  // the whole assembled tree.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "shelf.json, object Town/Shop/Shelf (image): unknown key \"colr\""));
  // A refused include is reported against the object whose children list holds it, Town/Shop, and
  // not against Out.
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "shop.json, object Town/Shop: \"include\" must name a file of the layouts' folder"));
  EXPECT_NE(scene.Find("Town/Shop/Out"), nullptr);
}

class Probe : public Component {
 public:
  int* destroyed = nullptr;

 protected:
  // The counter is written through the pointer without a null check, so whoever adds a Probe must
  // set the pointer before the object is destroyed.
  void OnDestroyed() override { ++*destroyed; }
};

TEST(LayoutLoader, ATemplateOfAFileBuildsScreensDuringPlayThatLeaveNothingBehind) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("panel.json"),
                                      R"({"name": "Panel", "rect": {"stretch": true}, "probe": {},
                                          "children": [{"name": "Title", "label": {"text": "Hello"}, "probe": {}}]})"));
  Scene scene;
  auto& loader = scene.System<LayoutLoader>();
  int destroyed = 0;
  // Registered with a builder of its own, since the counter's address cannot come from JSON. The
  // builder adds the component itself and returns it with the pointer already set.
  loader.Components().Register<Probe>("probe", [&destroyed](GameObject& object) -> Probe& {
    auto& probe = object.AddComponent<Probe>();
    probe.destroyed = &destroyed;
    return probe;
  });
  scene.Start();
  // The baseline is taken after Start, so whatever the root already holds by then is not mistaken
  // for something a screen left behind.
  const size_t before = scene.Root().ChildCount();
  const ObjectTemplate panel = loader.Template(folder.File("panel.json"));
  EXPECT_EQ(panel.Name(), "Panel");
  // Read once: the second screen comes from the parsed file kept by the loader.
  ASSERT_TRUE(std::filesystem::remove(folder.File("panel.json")));
  for (int round = 0; round < 2; ++round) {
    // Build hands over a tree that belongs to nobody yet, and AddChild takes ownership. The
    // reference must not be used after the step that follows Destroy.
    GameObject& screen = scene.Root().AddChild(panel.Build());
    scene.Step(1.0f / 60);
    ASSERT_NE(scene.Find("Panel/Title"), nullptr) << round;
    EXPECT_EQ(scene.Find("Panel/Title")->GetComponent<Label>()->Text(), "Hello");
    screen.Destroy();
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.Root().ChildCount(), before) << round;
    EXPECT_EQ(scene.Find("Panel"), nullptr) << round;
    // Each screen has two probes, on Panel and on Title, so the total is 2 after the first round
    // and 4 after the second. A lower number would mean an object was never destroyed, a higher
    // one that a hook ran twice.
    EXPECT_EQ(destroyed, 2 * (round + 1)) << round;
  }
}

// What a tree is: every object's name, activity, rect, components and label, depth first.
std::string Described(const GameObject& object) {
  const RectTransform& t = object.Transform();
  // std::to_string writes six decimals, so a position of 5 reads "5.000000", which is the form the
  // search in the stepwise test relies on. Only the width of the size is included.
  std::string text = object.Name() + (object.ActiveSelf() ? "" : " (off)") + " pos " +
                     std::to_string(t.anchoredPosition.x) + "," + std::to_string(t.anchoredPosition.y) +
                     " size " + std::to_string(t.sizeDelta.x) + " components " +
                     std::to_string(object.Components().size());
  if (const auto* label = object.GetComponent<Label>()) text += " \"" + label->Text() + "\"";
  text += " [";
  // Each child adds its own description followed by "; ", so the brackets show the nesting and two
  // trees with the same objects under different parents give different texts.
  for (size_t i = 0; i < object.ChildCount(); ++i) text += Described(*object.Child(i)) + "; ";
  return text + "]";
}

TEST(LayoutLoader, AStepwiseBuildMakesTheTemplatesTreeAFewObjectsAtATime) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("game.json"), R"({"name": "Game", "rect": {"stretch": true},
      "children": [
        {"name": "Board", "active": false, "rect": {"anchor": [0.5, 0.5], "pos": [10, 20]},
         "children": [{"name": "A", "label": {"text": "a"}}, {"name": "B", "image": {}, "children": [{"name": "B1"}]}]},
        {"include": "parts/card.json", "name": "Card2", "rect": {"pos": [5, 5]}},
        {"name": "Odd", "image": {"colr": "#FFFFFF"}},
        {"name": "Last", "button": {}}]})"));
  std::filesystem::create_directories(folder.File("parts"));
  ASSERT_TRUE(FileSystem::WriteAtomic(
      folder.File("parts/card.json"),
      R"({"include": "face.json", "name": "Card", "children": [{"name": "Corner"}]})"));
  ASSERT_TRUE(
      FileSystem::WriteAtomic(folder.File("parts/face.json"),
                              R"({"name": "Face", "label": {"text": "face"}, "rect": {"size": [30, 40]}})"));
  Scene scene;
  auto& loader = scene.System<LayoutLoader>();
  loader.SetFolder(folder.Path());
  const ObjectTemplate whole = loader.Template(folder.File("game.json"));
  // Every file the tree includes was read with the template: building reads none.
  std::filesystem::remove_all(folder.File("parts"));
  // Capturing starts after the template was read, so the count covers only warnings given while
  // objects are built.
  test::LogCapture log;
  const std::unique_ptr<GameObject> built = whole.Build();
  ASSERT_NE(built, nullptr);
  const size_t warnings = log.Count(LogLevel::Warning);
  EXPECT_EQ(warnings, 1u) << "the unknown key of Odd";

  // The parts folder is already gone, so this build also depends on the files the loader kept when
  // the template was made.
  const std::unique_ptr<StepwiseBuild> steps = loader.StartBuild(folder.File("game.json"));
  EXPECT_EQ(steps->Take(), nullptr) << "nothing is handed out before the tree is whole";
  int rounds = 0;
  while (!steps->Continue(2)) ++rounds;
  // The nine are Game, Board, A, B, B1, Card2, Corner, Odd and Last. With exactly two per call,
  // four calls would end at 2, 4, 6 and 8 objects and the fifth would finish, so a minimum of 3
  // leaves a little room.
  EXPECT_GE(rounds, 3) << "nine objects, two at a time";
  const std::unique_ptr<GameObject> stepped = steps->Take();
  ASSERT_NE(stepped, nullptr);
  EXPECT_EQ(Described(*stepped), Described(*built));
  // Card2 shows how two includes combine: the label comes from face.json, the child Corner from
  // card.json, and the name and position from game.json. The width is the default 100 and not the
  // 30 of face.json, because an including entry's "rect" replaces the included one as a whole.
  EXPECT_NE(
      Described(*built).find("Card2 pos 5.000000,5.000000 size 100.000000 components 1 \"face\" [Corner"),
      std::string::npos)
      << Described(*built);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2 * warnings) << "the same warnings, once each";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "game.json, object Game/Odd (image): unknown key \"colr\""));
  EXPECT_EQ(steps->Take(), nullptr) << "the tree is handed out once";
}

// Has no table of fields of its own, so the test passes one when registering it.
class Badge : public Component {
 public:
  std::string art;
};

TEST(LayoutLoader, ReportsEveryPictureItUsesWithTheFileAndObject) {
  Scene scene;
  LayoutLoader loader;
  std::vector<std::string> reported;
  // The sink is set before the load, because the references are reported while the tree is being
  // loaded.
  loader.SetReferenceSink(
      [&reported](std::string_view kind, const std::string& name, const std::string& where) {
        reported.push_back(std::string(kind) + " " + name + " @ " + where);
      });
  // TextValue{"picture"} marks the text as the name of a picture. That is what sends a custom
  // component's art to the sink under the same kind as an Image's picture.
  static const auto badgeFields = ComponentFields<Badge>().Field("art", &Badge::art, TextValue{"picture"});
  loader.Components().Register<Badge>("badge", badgeFields);
  const Json node = Json::parse(R"({
    "name": "HUD", "image": {"picture": "hud/plate"},
    "children": [{"name": "Blank", "image": {}}, {"name": "Star", "badge": {"art": "hud/star"}}]})");
  ASSERT_NE(loader.Load(node, scene.Root(), "hud.json"), nullptr);
  // Sorting makes the comparison independent of the order in which objects report. Blank names no
  // picture and so adds no entry, which leaves two for three objects.
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<std::string>{"picture hud/plate @ hud.json, object HUD",
                                                "picture hud/star @ hud.json, object HUD/Star"}));
}

}  // namespace
}  // namespace kt
