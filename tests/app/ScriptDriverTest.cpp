/*
 * Runs short scripts through ScriptDriver against a small game built in memory, and checks the
 * exit code, the JSON lines in out and the messages in errors. SmallGame is the host: the driver
 * takes the scene from it, has it step frame by frame, and passes it dumps, calls and screenshots.
 * Its objects are placed so that expected positions, clicks and frame counts can be worked out by
 * hand. The last tests check ObjectProperties, which turns field values into the text a script
 * compares with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/ScriptDriver.h"
#include "app/ScriptHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// Counts clicks in a field and on screen: tests read the field, scripts read the text of the label
// below it.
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
  // Moves by the event's delta rather than to the pointer, so the piece keeps the offset at which
  // it was grabbed.
  void OnDrag(const PointerEvent& event) override {
    Owner().Transform().SetWorldPosition(Owner().Transform().WorldPosition() + event.delta);
  }
  void OnEndDrag(const PointerEvent&) override {}
};

// Shows the whole seconds the scene has run; at 1 s it makes its Ring.
class Clock : public Component {
 public:
  void OnUpdate(float) override {
    // Time adds up from frame steps and may land just under a whole second; without the small
    // addition the cast could show 0 at frame 60 instead of 1.
    const int seconds = static_cast<int>(Owner().GetScene()->Time() + 1e-6);
    Owner().GetComponentInChildren<Label>()->SetText(std::to_string(seconds));
    if (seconds >= 1 && !Owner().Find("Ring")) Owner().AddChild("Ring");
  }
};

// Owns the scene and collects what the driver asks for. out and errors are not cleared between
// calls of Run, so their text adds up.
class SmallGame : public ScriptHost {
 public:
  SmallGame() { Build(); }

  // A new scene of the same game, as a new game builds it.
  void Build() {
    // Assigning here destroys the previous scene, so pointers into it end with it; clicker is set
    // anew a few lines down.
    scene = std::make_unique<Scene>();
    GameObject& button = scene->Root().AddChild("Button");
    button.Transform().Place({0, 0}, {100, 100}, {200, 100});
    clicker = &button.AddComponent<CountingButton>();
    button.AddComponent<Image>("ui/button");
    GameObject& label = button.AddChild("Label");
    label.Transform().Stretch();
    label.AddComponent<Label>("0");

    GameObject& blocker = scene->Root().AddChild("Blocker");
    // Covers 0 to 400 both ways, and so the whole button at 100 to 300 by 100 to 200. It starts
    // inactive; a test switches it on to intercept the tap.
    blocker.Transform().Place({0, 0}, {0, 0}, {400, 400});
    blocker.AddComponent<Image>();
    blocker.SetActive(false);

    GameObject& piece = scene->Root().AddChild("Piece");
    piece.Transform().Place({0, 0}, {1000, 100}, {80, 80});
    piece.AddComponent<Image>();
    piece.AddComponent<Draggable>();
    GameObject& target = scene->Root().AddChild("Target");
    target.Transform().Place({0, 0}, {1500, 700}, {200, 200});
    GameObject& clock = scene->Root().AddChild("Clock");
    clock.AddChild("Seconds").AddComponent<Label>("0");
    clock.AddComponent<Clock>();
    scene->Start();
  }

  Scene& GetScene() override { return *scene; }
  void Frame() override {
    scene->Step(ScriptDriver::kFrame);
    // Starting from -1 the count moves away from zero, so no rebuild happens; set to 3, it
    // rebuilds once, after the third frame.
    if (--framesToRebuild == 0) Build();
  }
  bool Screenshot(const std::string& path, int width, int height) override {
    shots.push_back(path + " " + std::to_string(width) + "x" + std::to_string(height));
    // One name stands for a file that cannot be written, so that failure can be tested without a
    // disk.
    return path != "unwritable.png";
  }
  std::optional<std::string> Dump(std::string_view what) override {
    if (what == "record")
      return std::string(R"({"playerName":"zu","daysCount":2,"UnlockedBuilding":[true,false]})");
    return std::nullopt;
  }

  bool Call(const std::string& operation, const std::vector<std::string>& arguments,
            std::string& error) override {
    if (operation != "AddCoins" || arguments.size() != 1) {
      error = "no operation " + operation;
      return false;
    }
    calls.push_back(operation + " " + arguments[0]);
    return true;
  }

  // Returns the driver's exit code: 0 when the script ran through or quit, 1 when it failed. The
  // text comes from script; path is the file it counts as being, beside which its includes are
  // looked up.
  int Run(const std::string& script, const std::string& path = "") {
    std::istringstream in(script);
    ScriptDriver driver(*this, properties, out, errors);
    return driver.Run(in, path);
  }

  std::unique_ptr<Scene> scene;
  long framesToRebuild = -1;  // the frame after which a new scene replaces the old one
  CountingButton* clicker = nullptr;
  std::vector<std::string> calls;
  std::vector<std::string> shots;  // "FILE WIDTHxHEIGHT" of each screenshot asked for
  ObjectProperties properties;
  std::ostringstream out, errors;
};

TEST(ScriptDriver, TapReachesTheButtonThroughTheInputRouting) {
  SmallGame game;
  EXPECT_EQ(game.Run("tap Button\ntap Button/Label\nexpect Button text 2\n"), 0) << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 2);
  EXPECT_NE(game.out.str().find(R"("tap":"Button/Label","hit":"Button")"), std::string::npos)
      << game.out.str();
}

TEST(ScriptDriver, ABlockerStopsTheTap) {
  SmallGame game;
  game.scene->Find("Blocker")->SetActive(true);
  // The tap itself succeeds though something else takes it, so the run returns 0; the hit field
  // tells what was in the way.
  EXPECT_EQ(game.Run("tap Button\nexpect Button text 0\n"), 0) << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 0);
  EXPECT_NE(game.out.str().find(R"("hit":"Blocker")"), std::string::npos);
}

TEST(ScriptDriver, DragLandsOnTheTarget) {
  SmallGame game;
  // The target's centre is 1500 + 100 = 1600 by 700 + 100 = 800; less half the piece's 80, the
  // piece ends at 1560 by 760.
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
      {"waituntil Clock text 9 0.5\n", 1, "waited 0.5 s for Clock text to be \"9\": it is \"0\""},
      {"waituntil Nowhere active true 0.1\n", 1, "Nowhere names nothing"},
      {"waituntil record daysCount 3 0\n", 1, "it is \"2\""},
      {"waituntil Clock text\n", 1, "at most a number of seconds"},
      {"waituntil Clock text 1 soon\n", 1, "waits a number of seconds"},
      {"waitreal Clock text 9 0.1\n", 1, "waited 0.1 s for Clock text to be \"9\": it is \"0\""},
      {"waitreal Clock text\n", 1, "waitreal takes a path"},
      {"include\n", 1, "include takes one file"},
      {"frames 1\ninclude nowhere.script\n", 2, "cannot open the included script nowhere.script"},
      {"screenshot\n", 1, "screenshot takes a file name"},
      {"screenshot a.png 1280\n", 1, "screenshot takes a file name"},
      {"screenshot a.png 0 720\n", 1, "whole numbers from 1 to 7680"},
      {"screenshot a.png 1280.5 720\n", 1, "whole numbers from 1 to 7680"},
      {"screenshot a.png 1280 99999\n", 1, "whole numbers from 1 to 7680"},
      {"screenshot unwritable.png\n", 1, "could not write the screenshot unwritable.png"},
  };
  for (const Case& c : cases) {
    SmallGame game;
    EXPECT_EQ(game.Run(c.script), 1) << c.script;
    EXPECT_NE(game.errors.str().find("script line " + std::to_string(c.failingLine) + ":"), std::string::npos)
        << c.script << " -> " << game.errors.str();
    EXPECT_NE(game.errors.str().find(c.message), std::string::npos) << game.errors.str();
  }
}

TEST(ScriptDriver, AScreenshotIsOfTheReferenceSizeUnlessASizeIsGiven) {
  SmallGame game;
  EXPECT_EQ(game.Run("screenshot a.png\nscreenshot b.png 1280 720\n"), 0) << game.errors.str();
  EXPECT_EQ(game.shots, (std::vector<std::string>{"a.png 1920x1080", "b.png 1280x720"}));
}

TEST(ScriptDriver, QuitStopsAndDumpsPrintTheRecordAsSaved) {
  SmallGame game;
  // The expect after quit would fail, so the 0 shows that it was not run.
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
  // A slash steps into the record, and list places count from 0, so UnlockedBuilding/1 is the
  // second entry, false.
  EXPECT_EQ(
      game.Run(
          "expect record playerName zu\nexpect record daysCount 2\nexpect record UnlockedBuilding/1 false\n"),
      0)
      << game.errors.str();
}

TEST(ScriptDriver, InputFollowsTheSceneAFrameRebuilt) {
  SmallGame game;
  game.framesToRebuild = 3;  // in the middle of the drag, as a new game would
  // The rebuilt piece must stay at its starting x of 1000 although the drag was not over, and the
  // tap must reach the new button, whose count starts again at 0. A driver that held on to objects
  // of the old scene would be using destroyed ones.
  EXPECT_EQ(game.Run("drag Piece Target\ntap Button\nexpect Button text 1\nexpect Piece x 1000\n"), 0)
      << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 1);
}

TEST(ScriptDriver, WaitUntilAdvancesFramesTillAnExpectWouldPass) {
  SmallGame game;
  EXPECT_EQ(
      game.Run("waituntil Clock/Ring active true 2\nwaituntil Clock text 2\nwaituntil record daysCount 2\n"),
      0)
      << game.errors.str();
  // 60 frames to reach 1 s, 60 more to reach 2 s, and none for the record, which already matches:
  // 120.
  EXPECT_EQ(game.scene->FrameCount(), 120);
  const std::string out = game.out.str();
  EXPECT_NE(out.find(R"("waituntil":"Clock/Ring active","value":"true","frames":60})"), std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("waituntil":"Clock text","value":"2","frames":60})"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("waituntil":"record daysCount","value":"2","frames":0})"), std::string::npos) << out;

  SmallGame patient;
  EXPECT_EQ(patient.Run("waituntil Clock text 99\n"), 1);
  // No time given means the default of 10 s, or 600 frames at 60 a second.
  EXPECT_EQ(patient.scene->FrameCount(), std::lround(ScriptDriver::kDefaultWaitSeconds * 60));
  EXPECT_NE(patient.errors.str().find("waited 10 s"), std::string::npos) << patient.errors.str();
}

// Writes each (name, text) into the folder, making the folders a name has.
void WriteScripts(const test::TempFolder& folder,
                  const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [name, text] : files) {
    const std::string path = folder.File(name);
    ASSERT_TRUE(FileSystem::CreateFolders(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(FileSystem::WriteAtomic(path, text));
  }
}

TEST(ScriptDriver, IncludeRunsAScriptFoundBesideTheOneIncludingIt) {
  test::TempFolder folder;
  WriteScripts(folder, {{"steps/press.script", "tap Button\ninclude again.script\n"},
                        {"steps/again.script", "# pressed twice\ntap Button\n"},
                        {"steps/stop.script", "quit\n"}});
  SmallGame game;
  // One run of press.script taps twice, once itself and once through again.script beside it: 2
  // after the first include, 4 after the second. A quit in an included script ends the whole run,
  // so the last expect is not reached.
  EXPECT_EQ(game.Run("include steps/press.script\nexpect Button text 2\ninclude steps/press.script\n"
                     "include steps/stop.script\nexpect Button text 9\n",
                     folder.File("main.script")),
            0)
      << game.errors.str();
  EXPECT_EQ(game.clicker->clicks, 4);
  const std::string out = game.out.str();
  // Included lines carry their file, named from the main script's folder even though press.script
  // wrote just again.script; lines of the main script have no file field.
  EXPECT_NE(out.find(R"({"line":2,"file":"steps/again.script","ok":true,"tap":"Button")"), std::string::npos)
      << out;
  EXPECT_NE(out.find(R"({"line":2,"file":"steps/press.script","ok":true,"include":"steps/again.script"})"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(R"({"line":1,"ok":true,"include":"steps/press.script"})"), std::string::npos) << out;
}

TEST(ScriptDriver, IncludeFailuresNameEveryFileOnTheWay) {
  std::vector<std::pair<std::string, std::string>> deep;
  // Writes d0 to d8, each including the next. d0 is the first level, so d7 is the eighth, and its
  // include of d8 is one too many.
  for (int i = 0; i <= ScriptDriver::kMaxIncludeDepth; ++i) {
    deep.emplace_back("d" + std::to_string(i) + ".script", "include d" + std::to_string(i + 1) + ".script\n");
  }
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string script;
    std::vector<std::string> messages;
  };
  // Messages are expected for the innermost failing line and for the includes leading to it. The
  // d7 and 8 of the deep case are written out, so they must change along with kMaxIncludeDepth.
  const Case cases[] = {
      {{{"a.script", "include sub/b.script\n"}, {"sub/b.script", "frames 1\ninclude ../a.script\n"}},
       "include a.script\n",
       {"script line 2 of sub/b.script: the script a.script includes itself",
        "script line 1 of a.script: the included script sub/b.script failed",
        "script line 1: the included script a.script failed"}},
      {{}, "frames 1\ninclude main.script\n", {"script line 2: the script main.script includes itself"}},
      {deep, "include d0.script\n", {"script line 1 of d7.script: includes nest deeper than 8"}},
      {{{"check.script", "frames 1\nexpect Button text 9\n"}},
       "include check.script\n",
       {"script line 2 of check.script: expected Button text to be \"9\"", "script line 1: the included"}},
      {{{"bad.script", "tap \"Button\n"}},
       "include bad.script\n",
       {"script line 1 of bad.script: cannot read"}},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    WriteScripts(folder, c.files);
    SmallGame game;
    // main.script is not written to disk: including it is refused as a loop, not as a file that
    // cannot be opened.
    EXPECT_EQ(game.Run(c.script, folder.File("main.script")), 1) << c.script;
    for (const std::string& message : c.messages) {
      EXPECT_NE(game.errors.str().find(message), std::string::npos) << message << " in\n"
                                                                    << game.errors.str();
    }
  }
}

// Cuts the tree's JSON out of the output line by skipping the seven characters of its key and
// leaving off the outer closing brace, then looks up the paths in the scene to see that they lead
// to objects of the names shown.
TEST(ScriptDriver, TheTreeShowsThePathsTapTakesAndFieldsByTheirLayoutNames) {
  SmallGame game;
  game.scene->Find("Button")->AddComponent<CanvasGroup>().alpha = 0.5f;
  ASSERT_EQ(game.Run("dump tree\ndump tree Button/Label\n"), 0) << game.errors.str();
  std::istringstream lines(game.out.str());
  std::string whole, label;
  std::getline(lines, whole);
  std::getline(lines, label);
  // The first name in the line must be Button's, which shows that the root has none.
  EXPECT_EQ(whole.find(R"("name")"), whole.find(R"("name":"Button")"))
      << "the root's name is no part of a path";
  EXPECT_NE(whole.find(R"("tree":{"path":"",)"), std::string::npos) << whole;
  EXPECT_NE(whole.find(R"("path":"Button","name":"Button")"), std::string::npos) << whole;
  EXPECT_NE(
      whole.find(R"("image":{"picture":"ui/button","color":"#FFFFFF","fillMethod":"none","fillAmount":"1")"),
      std::string::npos)
      << whole;
  EXPECT_NE(whole.find(R"("group":{"alpha":"0.5","interactable":"true","blocksRaycasts":"true"})"),
            std::string::npos)
      << whole;
  EXPECT_NE(label.find(R"("tree":{"path":"Button/Label","name":"Label")"), std::string::npos) << label;
  EXPECT_NE(label.find(R"("label":{"text":"0","font":"sans","fontSize":"40","color":"#3B2F2F")"),
            std::string::npos)
      << label;
  // Every path the dump shows names its object the way tap and expect resolve paths.
  const auto tree = nlohmann::json::parse(
      whole.substr(whole.find(R"("tree":)") + 7, whole.size() - whole.find(R"("tree":)") - 8));
  std::vector<std::string> paths;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    // A node without a children key reads as an empty list, which ends the recursion there.
    for (const auto& child : node.value("children", nlohmann::json::array())) {
      const std::string path = child["path"];
      const GameObject* object = game.scene->Find(path);
      ASSERT_NE(object, nullptr) << path;
      EXPECT_EQ(object->Name(), child["name"]) << path;
      paths.push_back(path);
      walk(child);
    }
  };
  walk(tree);
  // Guards against a walk that found nothing; the inactive Blocker must be listed too.
  for (const char* path : {"Button", "Button/Label", "Blocker", "Clock/Seconds"}) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
  }
}

TEST(ScriptDriver, ExpectReadsAFieldByNameOrByComponentAndName) {
  SmallGame game;
  game.scene->Find("Button")->AddComponent<CanvasGroup>().alpha = 0.5f;
  // fontSize asked of Button comes from the label under it, and alpha asked of the label from the
  // group on its parent. A # within a line belongs to the value, though one at the start makes a
  // comment. rect.size and pos give back the numbers passed to Place.
  EXPECT_EQ(game.Run("expect Button picture ui/button\n"
                     "expect Button image.fillAmount 1\n"
                     "expect Button fontSize 40\n"
                     "expect Button/Label color #3B2F2F\n"
                     "expect Button alpha 0.5\n"
                     "expect Button group.alpha 0.5\n"
                     "expect Button/Label alpha 0.5\n"
                     "expect Button rect.size [200,100]\n"
                     "expect Button pos [100,100]\n"),
            0)
      << game.errors.str();
  SmallGame wrong;
  // With a component named, the field must belong to it: picture is the image's, so the label has
  // none.
  EXPECT_EQ(wrong.Run("expect Button label.picture ui/button\n"), 1);
  EXPECT_NE(wrong.errors.str().find("no property label.picture"), std::string::npos) << wrong.errors.str();
}

TEST(ScriptDriver, WaitAdvancesWholeFramesOfTheClock) {
  SmallGame game;
  EXPECT_EQ(game.Run("wait 2\nframes 30\n"), 0);
  // 2 s at 60 frames a second is 120, plus 30 is 150.
  EXPECT_EQ(game.scene->FrameCount(), 150);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(ObjectProperties, FieldValuesReadAsAScriptWritesThem) {
  // The long number is the float nearest 0.45 written out as a double. Lists and objects lose
  // their spaces and quotes, so these values stay one word in a script.
  const std::pair<const char*, const char*> cases[] = {
      {R"("hud/sun")", "hud/sun"},
      {"true", "true"},
      {"0.44999998807907104", "0.45"},
      {"[1920, 1080]", "[1920,1080]"},
      {R"([{"time": 0.44999998807907104, "color": "#FFE6A803"}])", "[{time:0.45,color:#FFE6A803}]"},
      {"null", "none"},
  };
  for (const auto& [json, text] : cases)
    EXPECT_EQ(ObjectProperties::Text(FieldDump::parse(json)), text) << json;
}

TEST(ObjectProperties, NumbersReadAsAPersonWritesThem) {
  // Rounded to three decimals, then trailing zeros go: 0.9996 gives 1.000 and so 1, while 0.1234
  // gives 0.123.
  const std::pair<double, const char*> cases[] = {{0, "0"},          {60, "60"},     {-3, "-3"},
                                                  {0.25, "0.25"},    {0.99996, "1"}, {0.9996, "1"},
                                                  {0.1234, "0.123"}, {-0.5, "-0.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ObjectProperties::FormatNumber(value), text) << value;
}

}  // namespace
}  // namespace kt
