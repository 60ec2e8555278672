#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

class CountingButton : public Component, public ClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEvent&) override {
    ++clicks;
    if (auto* label = Owner().GetComponentInChildren<Label>()) label->SetText(std::to_string(clicks));
  }
};

class Draggable : public Component, public DragHandler {
 public:
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override {
    Owner().Transform().SetWorldPosition(Owner().Transform().WorldPosition() + event.delta);
  }
  void OnEndDrag(const PointerEvent&) override {}
};

class SmallGame : public ScriptHost {
 public:
  SmallGame() {
    GameObject& button = scene.Root().AddChild("Button");
    button.Transform().Place({0, 0}, {100, 100}, {200, 100});
    clicker = &button.AddComponent<CountingButton>();
    button.AddComponent<Image>("ui/button");
    GameObject& label = button.AddChild("Label");
    label.Transform().Stretch();
    label.AddComponent<Label>("0");

    GameObject& blocker = scene.Root().AddChild("Blocker");
    blocker.Transform().Place({0, 0}, {0, 0}, {400, 400});
    blocker.AddComponent<Image>();
    blocker.SetActive(false);

    GameObject& piece = scene.Root().AddChild("Piece");
    piece.Transform().Place({0, 0}, {1000, 100}, {80, 80});
    piece.AddComponent<Image>();
    piece.AddComponent<Draggable>();
    GameObject& target = scene.Root().AddChild("Target");
    target.Transform().Place({0, 0}, {1500, 700}, {200, 200});
    scene.Start();
  }

  Scene& GetScene() override { return scene; }
  void Frame() override { scene.Step(ScriptDriver::kFrame); }
  bool Screenshot(const std::string&) override { return false; }
  std::optional<std::string> Dump(std::string_view what) override {
    if (what == "record") return std::string(R"({"playerName":"zu","daysCount":2,"UnlockedBuilding":[true,false]})");
    return std::nullopt;
  }

  bool Call(const std::string& operation, const std::vector<std::string>& arguments, std::string& error) override {
    if (operation != "AddCoins" || arguments.size() != 1) {
      error = "no operation " + operation;
      return false;
    }
    calls.push_back(operation + " " + arguments[0]);
    return true;
  }

  int Run(const std::string& script) {
    std::istringstream in(script);
    ScriptDriver driver(*this, properties, out, errors);
    return driver.Run(in);
  }

  Scene scene;
  CountingButton* clicker = nullptr;
  std::vector<std::string> calls;
  ObjectProperties properties;
  std::ostringstream out, errors;
};

TEST(ScriptDriver, TapReachesTheButtonThroughTheInputRouting) {
  SmallGame game;
  EXPECT_EQ(game.Run("tap Button\ntap Button/Label\nexpect Button text 2\n"), 0) << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 2);
  EXPECT_NE(game.out.str().find(R"("tap":"Button/Label","hit":"Button")"), std::string::npos) << game.out.str();
}

TEST(ScriptDriver, ABlockerStopsTheTap) {
  SmallGame game;
  game.scene.Find("Blocker")->SetActive(true);
  EXPECT_EQ(game.Run("tap Button\nexpect Button text 0\n"), 0) << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 0);
  EXPECT_NE(game.out.str().find(R"("hit":"Blocker")"), std::string::npos);
}

TEST(ScriptDriver, DragLandsOnTheTarget) {
  SmallGame game;
  EXPECT_EQ(game.Run("drag Piece Target\nexpect Piece x 1560\nexpect Piece y 760\n"), 0) << game.out.str();
}

TEST(ScriptDriver, FailuresEndTheRunWithTheirLineNumber) {
  struct Case {
    const char* script;
    int failingLine;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\nexpect Button text 9\nframes 1\n", 2, "to be \"9\", it is \"0\""},
      {"tap Nowhere\n", 1, "names nothing"},
      {"# comment\n\nfly Button\n", 3, "unknown command fly"},
      {"type \"unclosed\n", 1, "quote is not closed"},
      {"frames many\n", 1, "whole number"},
      {"expect Button\n", 1, "a path, a property and a value"},
      {"tap Blocker\n", 1, "not active"},
      {"dump journal\n", 1, "nothing to dump"},
      {"expect Button nosuch 1\n", 1, "no property nosuch"},
      {"frames 1\n\xC3\x28\n", 2, "not UTF-8"},
      {"call Fly 1\n", 1, "no operation Fly"},
      {"expect record daysCount 3\n", 1, "to be \"3\", it is \"2\""},
      {"expect record UnlockedBuilding/2 true\n", 1, "record has no UnlockedBuilding/2"},
      {"expect journal lines 1\n", 1, "nothing to read as journal"},
  };
  for (const Case& c : cases) {
    SmallGame game;
    EXPECT_EQ(game.Run(c.script), 1) << c.script;
    EXPECT_NE(game.errors.str().find("script line " + std::to_string(c.failingLine) + ":"), std::string::npos)
        << c.script << " -> " << game.errors.str();
    EXPECT_NE(game.errors.str().find(c.message), std::string::npos) << game.errors.str();
  }
}

TEST(ScriptDriver, QuitStopsAndDumpsPrintTheRecordAsSaved) {
  SmallGame game;
  EXPECT_EQ(game.Run("dump record\nquit\nexpect Button text 9\n"), 0);
  EXPECT_NE(game.out.str().find(R"({"playerName":"zu","daysCount":2,"UnlockedBuilding":[true,false]})"
                                "\n"),
            std::string::npos);
}

TEST(ScriptDriver, CallReachesTheGameWithItsArguments) {
  SmallGame game;
  EXPECT_EQ(game.Run("call AddCoins \"100\"\n"), 0) << game.errors.str();
  EXPECT_EQ(game.calls, (std::vector<std::string>{"AddCoins 100"}));
}

TEST(ScriptDriver, ExpectReadsTheDumpedRecord) {
  SmallGame game;
  EXPECT_EQ(game.Run("expect record playerName zu\nexpect record daysCount 2\nexpect record UnlockedBuilding/1 false\n"),
            0)
      << game.errors.str();
}

TEST(ScriptDriver, WaitAdvancesWholeFramesOfTheClock) {
  SmallGame game;
  EXPECT_EQ(game.Run("wait 2\nframes 30\n"), 0);
  EXPECT_EQ(game.scene.FrameCount(), 150);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(ObjectProperties, NumbersReadAsAPersonWritesThem) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"}, {60, "60"}, {-3, "-3"}, {0.25, "0.25"}, {0.99996, "1"}, {0.9996, "1"}, {0.1234, "0.123"}, {-0.5, "-0.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ObjectProperties::FormatNumber(value), text) << value;
}

}  // namespace
}  // namespace kt
