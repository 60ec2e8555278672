/*
 * Loads the day-cycle layouts from the content folder and checks that they work as shipped:
 * components, pictures, button sizes, touch, drawing and the handling of wrong values. Most tests
 * make a scene, load a layout into its root through one shared loader, and then query the
 * resulting objects. BuildTown adds the clock, language and sound objects that the menu acts on
 * and runs a frame before the menu is opened. The drawing tests render into an offscreen target
 * and read pixels back, converting between canvas units and output pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DayNightCycle.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/PauseMenu.h"
#include "game/daycycle/PauseMenuControl.h"
#include "game/daycycle/PauseTimeOnEnable.h"
#include "game/daycycle/TimeManager.h"
#include "game/language/LanguageController.h"
#include "game/language/LanguageRegistration.h"
#include "game/minigames/MiniGameMode.h"
#include "game/sound/AudioControl.h"
#include "tests/game/daycycle/DayCycleFixture.h"
#include "tests/support/PointerTap.h"

namespace kt {
namespace {

// Without KT_SOURCE_DIR the content folder is sought under the current directory, so the tests
// then have to be started from the source root.
std::string Content() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// Inactive objects are included: the button count below is taken on a menu that has not been shown
// yet.
template <typename T>
std::vector<T*> All(const GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found);
  return found;
}

// The shipped day-cycle screens, loaded the way the town builder loads them.
class ShippedScreens : public test::DayCycleFixture {
 protected:
  GameObject* Load(const std::string& file) {
    GameObject* loaded = loader_.LoadFile(Content() + "/layouts/" + file, scene_->Root());
    EXPECT_NE(loaded, nullptr) << file;
    return loaded;
  }

  // The town's pieces the pause menu works with, then the menu from its file.
  void BuildTown(bool arabic) {
    // The new game manager loads the save it finds, so one left by an earlier round would bring
    // back that round's language. The loops end their scene before calling this again, otherwise
    // its final save would land after the removal.
    FileSystem::Remove(SavePath());
    SetRecord(std::string(R"({"daysCount":4,"isArabic":)") + (arabic ? "true" : "false") + "}");
    NewScene();
    scene_->Root().AddComponent<Canvas>();
    clock_ = Load("day_clock.json")->GetComponent<TimeManager>();
    scene_->Root().AddChild("Language").AddComponent<LanguageController>(record_);
    scene_->Root().AddChild("Sound").AddComponent<AudioControl>(5u);
    menu_ = Load("pause_menu.json");
    ASSERT_NE(clock_, nullptr);
    ASSERT_NE(menu_, nullptr);
    Frames(1);
  }

  // Goes through the pointer at the middle of the object, so a button that is covered or misplaced
  // fails to react, unlike a click raised directly. The frame afterwards lets the tap take effect
  // before the test looks.
  void Tap(const std::string& path) {
    GameObject* object = menu_->Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapMiddleOf(*scene_, *object);
    Frames(1);
  }
  bool Shown(const std::string& path) const {
    const GameObject* object = menu_->Find(path);
    return object && object->ActiveInHierarchy();
  }

  // Runs as the initialiser of loader_ and hands operations_ and references_ to the registrations.
  // Members are initialised in the order they are declared, so both must stay declared above
  // loader_; record_ comes from the base class and is ready earlier.
  LayoutLoader Loader() {
    LayoutLoader loader;
    Registrations registrations{loader, operations_, references_, record_};
    RegisterDaycycle(registrations);
    RegisterLanguage(registrations);  // the menu turns round for Arabic
    return loader;
  }

  OperationRegistry operations_;
  ContentReferences references_;
  LayoutLoader loader_ = Loader();
  TimeManager* clock_ = nullptr;
  GameObject* menu_ = nullptr;
};

TEST_F(ShippedScreens, TheFilesLoadWithoutAWarningAndCarryTheirComponents) {
  NewScene();
  GameObject* clock = Load("day_clock.json");
  GameObject* light = Load("day_light.json");
  GameObject* menu = Load("pause_menu.json");
  EXPECT_EQ(loader_.Warnings(), 0);
  ASSERT_TRUE(clock && light && menu);
  ASSERT_NE(clock->GetComponent<TimeManager>(), nullptr);
  EXPECT_EQ(clock->GetComponent<TimeManager>()->MaxDayTimeInSeconds(), 120);
  EXPECT_FALSE(clock->GetComponent<TimeManager>()->isHousesFinished)
      << "the day-1 gate holds only from false";
  const DayNightCycle* cycle = light->GetComponent<DayNightCycle>();
  ASSERT_NE(cycle, nullptr);
  EXPECT_EQ(cycle->dayColor.a, 0) << "the day leaves the town as drawn";
  EXPECT_GT(cycle->nightColor.a, 0);
  EXPECT_NE(menu->GetComponent<PauseMenu>(), nullptr);
  EXPECT_NE(menu->GetComponent<PauseTimeOnEnable>(), nullptr);
  EXPECT_NE(menu->Find("Panel/Controls")->GetComponent<PauseMenuControl>(), nullptr);
  EXPECT_FALSE(menu->ActiveSelf()) << "the menu waits for the pause button";
}

TEST_F(ShippedScreens, EveryPictureExistsAndEveryButtonIsBigEnoughToTouch) {
  NewScene();
  GameObject* menu = Load("pause_menu.json");
  ASSERT_NE(menu, nullptr);
  for (const Image* image : All<Image>(*menu)) {
    // An Image may have no picture, in which case there is no file to look for.
    if (image->picture.empty()) continue;
    EXPECT_TRUE(FileSystem::Exists(Content() + "/art/" + image->picture + ".svg")) << image->picture;
  }
  const auto buttons = All<Button>(*menu);
  // The exact count keeps the loop below from passing on a menu whose buttons were not loaded.
  // Whoever adds or removes a button in the layout has to change it here.
  EXPECT_EQ(buttons.size(), 11u);
  for (const Button* button : buttons) {
    // Bounds are in canvas units. A button must measure at least 96 each way and lie wholly inside
    // 1920 by 1080: at x = 1800, for example, it may be at most 120 wide.
    const Rect box = button->Owner().Transform().WorldBounds();
    EXPECT_GE(box.w, 96) << button->Owner().Path();
    EXPECT_GE(box.h, 96) << button->Owner().Path();
    EXPECT_GE(box.x, 0) << button->Owner().Path();
    EXPECT_GE(box.y, 0) << button->Owner().Path();
    EXPECT_LE(box.x + box.w, 1920) << button->Owner().Path();
    EXPECT_LE(box.y + box.h, 1080) << button->Owner().Path();
  }
}

// One continuous session: each tap starts from the state the last one left. The menu opens in
// Arabic, so the English button is the one on offer, and after that tap the captions must be
// English. Closing has to give back both the clock and the free-town mode.
TEST_F(ShippedScreens, TheMenuWorksByTouchInBothLanguages) {
  BuildTown(true);
  menu_->SetActive(true);
  EXPECT_TRUE(Shown("Panel/EnglishButton"));
  EXPECT_FALSE(Shown("Panel/ArabicButton"));
  EXPECT_TRUE(Shown("Panel/Title/Arabic"));
  EXPECT_TRUE(clock_->stopTimer);
  EXPECT_EQ(Mode(), MiniGameType::Panels);

  Tap("Panel/EnglishButton");
  EXPECT_FALSE(record_.isArabic);
  EXPECT_TRUE(Shown("Panel/ArabicButton"));
  EXPECT_TRUE(Shown("Panel/Title/English"));
  EXPECT_TRUE(Shown("Panel/ResumeButton/English"));

  Tap("Panel/Controls/Music/On");
  EXPECT_FALSE(AudioControl::Instance->isMusicOn);
  Tap("Panel/Controls/Music/Off");
  EXPECT_TRUE(AudioControl::Instance->isMusicOn);
  Tap("Panel/Controls/Effects/On");
  EXPECT_FALSE(AudioControl::Instance->IsSFXOn());

  Tap("Panel/ResumeButton");
  EXPECT_FALSE(menu_->ActiveSelf());
  EXPECT_FALSE(clock_->stopTimer);
  EXPECT_EQ(Mode(), MiniGameType::Empty);
}

TEST_F(ShippedScreens, TheBackdropKeepsTapsFromTheTownBehindIt) {
  BuildTown(false);
  GameObject& town = *scene_->Root().Find("GameManager");
  // An Image stretched over the whole area plays the town, a target that could take the tap itself
  // if the backdrop did not lie over it.
  town.AddComponent<Image>();
  town.Transform().Stretch();
  menu_->SetParent(scene_->Root());  // drawn last, over the town
  Frames(1);
  menu_->SetActive(true);
  EXPECT_EQ(scene_->System<InputSystem>().Raycast({100, 100}), menu_->Find("Backdrop"));
}

TEST_F(ShippedScreens, TheMenuIsDrawnInBothLanguages) {
  for (const bool arabic : {false, true}) {
    BuildTown(arabic);
    menu_->SetActive(true);
    // Half the canvas size each way, so canvas point (40, 40) is read near pixel (20, 20). Sample
    // points go through the viewport, which keeps them right if the target size changes.
    OffscreenTarget target(960, 540);
    ASSERT_TRUE(target.Valid());
    Renderer renderer(target.Sdl(), {Content()});
    log_.Clear();  // the sound controller has no sounds here, and says so
    renderer.Draw(*scene_);
    const auto at = [&](Vec2 canvas) {
      const Vec2 out = renderer.CurrentViewport().CanvasToOutput(canvas);
      return target.PixelAt(static_cast<int>(out.x), static_cast<int>(out.y));
    };
    // Outside the panel the dimmed backdrop; the language button's body is its sea blue.
    const SDL_Color corner = at({40, 40});
    // The sum of the three channels must stay under 420, an average below 140 each, which a dimmed
    // picture meets and a bright one does not.
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 140) << arabic;
    const Rect language =
        menu_->Find(arabic ? "Panel/EnglishButton" : "Panel/ArabicButton")->Transform().WorldBounds();
    // Away from the globe, which Arabic turns to the right.
    const float body = arabic ? language.x + 30 : language.x + language.w - 30;
    const SDL_Color button = at({body, language.y + language.h / 2});
    // A tolerance of 12 leaves room for blending and scaling: red, 0x3F or 63, may lie between 51
    // and 75.
    EXPECT_NEAR(button.r, 0x3F, 12) << arabic;
    EXPECT_NEAR(button.g, 0xA7, 12) << arabic;
    EXPECT_NEAR(button.b, 0xA3, 12) << arabic;
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u) << "no missing picture or font";
    EndScene();
  }
}

// The middle of the columns of an area's pixels that are ink, in canvas units; NAN when none is.
float InkMiddle(Renderer& renderer, OffscreenTarget& target, Rect area, bool (*ink)(SDL_Color)) {
  const Vec2 from = renderer.CurrentViewport().CanvasToOutput({area.x, area.y});
  const Vec2 to = renderer.CurrentViewport().CanvasToOutput({area.Right(), area.Bottom()});
  // These starting values lose to the first ink pixel found, and right stays at -1 when there is
  // none, which is how the empty case is told apart.
  int left = INT32_MAX, right = -1;
  for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
    for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
      if (!ink(target.PixelAt(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  if (right < 0) return NAN;
  return (static_cast<float>(left + right) / 2 - renderer.CurrentViewport().Content().x) /
         renderer.CurrentViewport().Scale();
}

TEST_F(ShippedScreens, TheTitleAndTheCaptionsStandCentredInBothLanguages) {
  const auto cream = [](SDL_Color p) { return p.g > 215 && p.b > 200; };  // on the coral ribbon
  const auto dark = [](SDL_Color p) { return p.r + p.g + p.b < 300; };    // on the paper
  struct Case {
    const char* text;   // whose ink is looked for, in its own box
    Vec2 inset;         // of that box, leaving out what is not its background
    const char* under;  // what it is centred on
    bool (*ink)(SDL_Color);
  } cases[] = {
      {"Panel/Title", {70, 20}, "Panel/Title", cream},  // the band, without the paper below it
      {"Panel/Controls/Music/Caption", {0, 0}, "Panel/Controls/Music/On", dark},
      {"Panel/Controls/Effects/Caption", {0, 0}, "Panel/Controls/Effects/On", dark},
  };
  for (const bool arabic : {false, true}) {
    BuildTown(arabic);
    menu_->SetActive(true);
    OffscreenTarget target(1920, 1080);
    ASSERT_TRUE(target.Valid());
    Renderer renderer(target.Sdl(), {Content()});
    renderer.Draw(*scene_);
    for (const Case& c : cases) {
      Rect box = menu_->Find(c.text)->Transform().WorldBounds();
      // The inset comes off both sides, so the title's box loses 140 in width and 40 in height and
      // keeps its middle.
      box = {box.x + c.inset.x, box.y + c.inset.y, box.w - 2 * c.inset.x, box.h - 2 * c.inset.y};
      const Rect centre = menu_->Find(c.under)->Transform().WorldBounds();
      const float middle = InkMiddle(renderer, target, box, c.ink);
      // Checked first, so that missing text is reported as such and not as text standing off
      // centre.
      ASSERT_FALSE(std::isnan(middle)) << c.text << (arabic ? " in Arabic" : "");
      EXPECT_NEAR(middle, centre.x + centre.w / 2, 6) << c.text << (arabic ? " in Arabic" : "");
    }
    log_.Clear();
    EndScene();
  }
}

TEST_F(ShippedScreens, WrongValuesInALayoutAreReportedAndDefaultsStand) {
  NewScene();
  using Json = LayoutLoader::Json;
  struct Case {
    const char* layout;
    const char* warning;
    // Differs from 120 only in the first row: a number out of range is moved to the nearest limit,
    // here from 0 to 1, while a value of the wrong type or an unknown key leaves the default.
    float dayLength = 120;
  };
  const Case cases[] = {
      {R"({"timeManager": {"maxDayTimeInSeconds": 0}})", "\"maxDayTimeInSeconds\" 0 lies outside 1 to", 1},
      {R"({"timeManager": {"stopTimer": "yes"}})", "must be true or false"},
      {R"({"timeManager": {"stopTimr": true}})", "object Object (timeManager): unknown key \"stopTimr\""},
      {R"({"pauseTimeOnEnable": {"sound": "trumpet"}})", "\"sound\" names nothing known: \"trumpet\""},
      {R"({"dayNightCycle": {"nightColor": "dark"}})", "must be a colour"},
  };
  for (const Case& c : cases) {
    log_.Clear();
    GameObject* object = loader_.Load(Json::parse(c.layout), scene_->Root(), "test");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, c.warning)) << c.layout;
    if (auto* clock = object->GetComponent<TimeManager>()) {
      EXPECT_EQ(clock->maxDayTimeInSeconds, c.dayLength) << c.layout;
      EXPECT_FALSE(clock->stopTimer) << c.layout;
    }
    if (auto* pause = object->GetComponent<PauseTimeOnEnable>()) {
      EXPECT_FALSE(pause->sound) << c.layout;
    }
    // The clock has to be gone before the next layout brings another, because a second clock in a
    // scene removes itself.
    object->Destroy();
    Frames(1);
  }
}

}  // namespace
}  // namespace kt
