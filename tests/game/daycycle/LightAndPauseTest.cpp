/*
 * Checks the light that tints the town by the time of day, and the screens that halt the day clock
 * while they are shown. The light is driven by hand and through the clock's tick. The pause tests
 * build the menu in code, run one frame so that its components find their parts, then open it, tap
 * buttons and close it, watching the clock, the game mode, the language and the sound. The halt is
 * shared between screens, so some tests open two together or change it behind an open one. Sixty
 * frames make one second of clock time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/ControlDayTime.h"
#include "game/daycycle/DayNightCycle.h"
#include "game/daycycle/PauseMenu.h"
#include "game/daycycle/PauseMenuControl.h"
#include "game/daycycle/PauseTimeOnEnable.h"
#include "game/daycycle/TimeManager.h"
#include "game/language/LanguageController.h"
#include "game/minigames/MiniGameMode.h"
#include "game/sound/AudioControl.h"
#include "tests/game/daycycle/DayCycleFixture.h"

namespace kt {
namespace {

// Each channel differs between the two colours, so a swapped channel or a swapped end shows up in
// the comparison. Alpha runs from 0 to 0.6: the full day adds no tint.
constexpr Color kDay{1, 0.9f, 0.8f, 0};
constexpr Color kNight{0.1f, 0.2f, 0.4f, 0.6f};

void ExpectColor(const Color& actual, const Color& expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << where;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << where;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << where;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << where;
}

class SceneLight : public test::DayCycleFixture {
 protected:
  DayNightCycle& Light(GameObject& object) {
    auto& cycle = object.AddComponent<DayNightCycle>();
    cycle.dayColor = kDay;
    cycle.nightColor = kNight;
    return cycle;
  }
};

TEST_F(SceneLight, TheLightGoesFromTheDayColourToTheNightColourAndStopsThere) {
  NewScene();
  GameObject& object = scene_->Root().AddChild("Light");
  Image& image = object.AddComponent<Image>();
  DayNightCycle& cycle = Light(object);
  Frames(1);
  struct Case {
    float ratio;
    Color expected;
  };
  // A quarter of the way: red 1 - 0.225 = 0.775, green 0.9 - 0.175 = 0.725, blue 0.8 - 0.1 = 0.7,
  // alpha 0.6 * 0.25 = 0.15. Written out rather than taken from Lerp, so the blend meets
  // independent numbers.
  const Color quarter{1 - 0.9f * 0.25f, 0.9f - 0.7f * 0.25f, 0.8f - 0.4f * 0.25f, 0.15f};
  // Ratios beyond the day are clamped: 1.7 gives the night colour, -0.5 the day colour. NAN
  // compares false with every number, so plain range checks can miss it; here it counts as day.
  for (const Case c : {Case{0, kDay}, Case{0.25f, quarter}, Case{1, kNight}, Case{1.7f, kNight},
                       Case{-0.5f, kDay}, Case{NAN, kDay}}) {
    cycle.UpdateLight(c.ratio);
    ExpectColor(image.color, c.expected, "ratio " + std::to_string(c.ratio));
  }
}

TEST_F(SceneLight, TheLightFollowsTheClockAndNeverTakesTaps) {
  SetRecord(R"({"daysCount":4,"CurrentTime":0})");
  NewScene();
  TimeManager& clock = AddClock();
  clock.maxDayTimeInSeconds = 4;
  GameObject& object = scene_->Root().AddChild("Light");
  Image& image = object.AddComponent<Image>();
  Light(object);
  Frames(60);
  EXPECT_FALSE(image.raycastTarget);
  // Taken from the clock, not assumed to be 0.25, because sixty additions of a rounded 1/60 may
  // miss one second by a little.
  const float r = clock.currentTime / 4;
  ASSERT_NEAR(r, 0.25f, 1e-3);
  ExpectColor(image.color, Lerp(kDay, kNight, r), "a quarter of the day");
  clock.TickEvent.Raise(1.25f);
  ExpectColor(image.color, kNight, "past the end");
}

TEST_F(SceneLight, ALightWithoutAnImageOrAClockIsReportedAndHarmless) {
  NewScene();
  // The two failures are kept apart: the first object has no Image to tint, the second has one,
  // but the scene has no clock because AddClock is not called.
  Light(scene_->Root().AddChild("NoImage"));
  Frames(1);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no Image"));
  GameObject& lone = scene_->Root().AddChild("NoClock");
  lone.AddComponent<Image>();
  Light(lone);
  Frames(1);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no day clock"));
}

// The pause screen as the layout builds it, from code.
class Pause : public test::DayCycleFixture {
 protected:
  // The old save goes first, as the game manager of a new scene loads what is on disk, and a
  // leftover would replace the language asked for. Loops call EndScene before building again: a
  // scene ended by NewScene would write its save after the removal.
  void Build(bool arabic, bool withSound = true) {
    FileSystem::Remove(SavePath());
    SetRecord(std::string(R"({"daysCount":4,"isArabic":)") + (arabic ? "true" : "false") + "}");
    NewScene();
    clock = &AddClock();
    language = &scene_->Root().AddChild("Language").AddComponent<LanguageController>(record_);
    if (withSound) sound = &scene_->Root().AddChild("Sound").AddComponent<AudioControl>(7u);
    menu = &scene_->Root().AddChild("PauseMenu");
    // Inactive before the component is added, so nothing counts as opened until a test activates
    // the menu. The parts may come later than the component, as they are looked up by the frame
    // that ends Build, even on an inactive object.
    menu->SetActive(false);
    menu->AddComponent<PauseMenu>();
    GameObject& title = menu->AddChild("Title");
    title.AddChild("English").AddComponent<Label>("Paused");
    title.AddChild("Arabic").AddComponent<Label>("إيقاف مؤقت");
    for (const char* name : {"EnglishButton", "ArabicButton", "ResumeButton"}) AddButton(*menu, name);
    GameObject& controls = menu->AddChild("Controls");
    controls.AddComponent<PauseMenuControl>();
    for (const char* row : {"Music", "Effects"}) {
      GameObject& line = controls.AddChild(row);
      AddButton(line, "On");
      AddButton(line, "Off");
    }
    Frames(1);
  }

  static void AddButton(GameObject& parent, const char* name) {
    GameObject& object = parent.AddChild(name);
    object.AddComponent<Image>();
    object.AddComponent<Button>();
  }

  // Raises the click directly, without a pointer or a raycast, so it checks first that the button
  // is on screen; otherwise a hidden button could be tapped. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  void Tap(const std::string& path) {
    GameObject* object = menu->Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not on screen";
    object->GetComponent<Button>()->OnClick.Raise();
  }
  bool Shown(const std::string& path) const { return menu->Find(path)->ActiveInHierarchy(); }

  TimeManager* clock = nullptr;
  LanguageController* language = nullptr;
  AudioControl* sound = nullptr;
  GameObject* menu = nullptr;
};

// A button is named after the language it leads to, so in Arabic the English one shows, while the
// title follows the language in force. Both directions are built afresh, which tests the state
// read from the record rather than a switch.
TEST_F(Pause, TheMenuOffersTheOtherLanguageInTheLanguageInForce) {
  for (const bool arabic : {true, false}) {
    Build(arabic);
    menu->SetActive(true);
    const std::string where = arabic ? "in Arabic" : "in English";
    EXPECT_EQ(Shown("EnglishButton"), arabic) << where;
    EXPECT_EQ(Shown("ArabicButton"), !arabic) << where;
    EXPECT_EQ(Shown("Title/Arabic"), arabic) << where;
    EXPECT_EQ(Shown("Title/English"), !arabic) << where;
    EndScene();
  }
}

TEST_F(Pause, OpenTheTownStandsStillAndClosingGivesBackTheModeThatWasInForce) {
  struct Case {
    const char* what;
    MiniGameType before;  // the mode when the menu opens
    // No value means nothing touches the mode while the menu is up, and closing brings back the
    // one in before. A value is a newer choice made behind the menu, and it must survive the
    // closing.
    std::optional<MiniGameType> setWhilePaused;
    MiniGameType after;
  };
  const Case cases[] = {
      {"the free town", MiniGameType::Empty, std::nullopt, MiniGameType::Empty},
      {"a building panel", MiniGameType::Panels, std::nullopt, MiniGameType::Panels},
      {"a mini-game", MiniGameType::Juice, std::nullopt, MiniGameType::Juice},
      {"the quiz", MiniGameType::Education, std::nullopt, MiniGameType::Education},
      {"a mode set behind the menu", MiniGameType::Empty, MiniGameType::Juice, MiniGameType::Juice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(true);
    Frames(30);
    Mode() = c.before;
    const float before = clock->currentTime;
    menu->SetActive(true);
    EXPECT_EQ(Mode(), MiniGameType::Panels);
    Frames(120);
    // Exact equality is meant: these are two seconds of frames, and a halted clock adds nothing,
    // not even a rounding error.
    EXPECT_EQ(clock->currentTime, before);
    if (c.setWhilePaused) Mode() = *c.setWhilePaused;
    Tap("ResumeButton");
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_EQ(Mode(), c.after);
    EXPECT_FALSE(clock->stopTimer);
    Frames(60);
    EXPECT_NEAR(clock->currentTime, before + 1, 1e-3);
    EndScene();
  }
}

TEST_F(Pause, TheLanguageButtonsSwitchTheGameAndTheMenuFollows) {
  Build(true);
  menu->SetActive(true);
  // Reads the save file into a second record, so the answer comes from disk and not from record_,
  // which the switch changes in memory.
  const auto arabicOnDisk = [] {
    PlayerData onDisk;
    onDisk.Activate();
    onDisk.LoadData();
    return onDisk.isArabic;
  };
  Tap("EnglishButton");
  EXPECT_FALSE(record_.isArabic);
  EXPECT_FALSE(arabicOnDisk()) << "the switch is saved at once";
  EXPECT_FALSE(language->IsArabic());
  EXPECT_TRUE(Shown("ArabicButton"));
  EXPECT_FALSE(Shown("EnglishButton"));
  EXPECT_TRUE(Shown("Title/English"));
  EXPECT_FALSE(Shown("Title/Arabic"));
  Tap("ArabicButton");
  EXPECT_TRUE(record_.isArabic);
  EXPECT_TRUE(arabicOnDisk());
  EXPECT_TRUE(Shown("EnglishButton"));
  EXPECT_TRUE(Shown("Title/Arabic"));

  // The language changes through the controller while the menu is hidden, so the menu has to
  // refresh its parts on opening.
  menu->SetActive(false);
  language->ChangeToEnglish();
  language->ApplyChange();
  menu->SetActive(true);
  EXPECT_TRUE(Shown("ArabicButton")) << "a menu closed during a switch is up to date when it opens";
  EXPECT_FALSE(Shown("EnglishButton"));
}

// The button called On shows that the sound is on, and tapping it turns the sound off; Off then
// takes its place. The effects switch governs the timer channel too.
TEST_F(Pause, TheSwitchesTurnMusicAndEffectsOffAndOnThroughTheSoundController) {
  Build(false);
  menu->SetActive(true);
  AudioEngine& audio = scene_->System<AudioEngine>();
  ASSERT_TRUE(Shown("Controls/Music/On"));
  ASSERT_FALSE(Shown("Controls/Music/Off"));
  Tap("Controls/Music/On");
  EXPECT_FALSE(sound->isMusicOn);
  EXPECT_FALSE(audio.Music().Enabled());
  EXPECT_TRUE(Shown("Controls/Music/Off"));
  EXPECT_FALSE(Shown("Controls/Music/On"));
  Tap("Controls/Music/Off");
  EXPECT_TRUE(sound->isMusicOn);
  EXPECT_TRUE(audio.Music().Enabled());

  ASSERT_TRUE(Shown("Controls/Effects/On"));
  Tap("Controls/Effects/On");
  EXPECT_FALSE(sound->IsSFXOn());
  EXPECT_FALSE(audio.Effects().Enabled());
  EXPECT_FALSE(audio.Timer().Enabled());
  EXPECT_TRUE(Shown("Controls/Effects/Off"));
  Tap("Controls/Effects/Off");
  EXPECT_TRUE(sound->IsSFXOn());
  EXPECT_TRUE(audio.Timer().Enabled());
}

TEST_F(Pause, TurningASwitchToTheStateItIsInChangesNothing) {
  Build(false);
  // A method that simply flipped the sound would have it on again after the second DisableMusic;
  // each must reach the state it names. The menu stays closed here, so the methods have to work
  // without being shown.
  auto& control = *menu->Find("Controls")->GetComponent<PauseMenuControl>();
  control.DisableMusic();
  control.DisableMusic();
  EXPECT_FALSE(sound->isMusicOn);
  control.EnableSFX();
  EXPECT_TRUE(sound->IsSFXOn());
  control.DisableSFX();
  control.DisableSFX();
  EXPECT_FALSE(sound->IsSFXOn());
}

TEST_F(Pause, WithoutASoundControllerTheSwitchesAreReportedAndDoNothing) {
  Build(false, false);
  menu->SetActive(true);
  AudioEngine& audio = scene_->System<AudioEngine>();
  Tap("Controls/Music/On");
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no sound controller"));
  EXPECT_TRUE(audio.Music().Enabled());
}

TEST_F(Pause, AMenuWithoutItsPartsIsReportedAndStillPausesTheClock) {
  NewScene();
  TimeManager& halted = AddClock();
  GameObject& bare = scene_->Root().AddChild("Bare");
  // Both components sit on one object and both halt the clock, so a single activation takes two
  // halts and a single deactivation must give back both.
  bare.SetActive(false);
  bare.AddComponent<PauseMenu>();
  bare.AddComponent<PauseMenuControl>();
  Frames(1);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no part at EnglishButton"));
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no part at Music/On"));
  bare.SetActive(true);
  EXPECT_TRUE(halted.stopTimer);
  bare.SetActive(false);
  EXPECT_FALSE(halted.stopTimer);
}

// The screen runs before the clock in the frame, so it stops the clock again before time can be
// added. Hence the time is exactly unchanged after ten frames that each began with stopTimer
// cleared.
TEST_F(Pause, PauseTimeOnEnableHaltsTheClockAgainEveryFrame) {
  SetRecord(R"({"daysCount":4,"CurrentTime":50})");
  NewScene();
  GameObject& screen = scene_->Root().AddChild("Screen");  // before the clock in the frame order
  screen.SetActive(false);
  screen.AddComponent<PauseTimeOnEnable>();
  TimeManager& halted = AddClock();
  Frames(1);
  screen.SetActive(true);
  EXPECT_TRUE(halted.stopTimer);
  const float before = halted.currentTime;
  for (int frame = 0; frame < 10; ++frame) {
    halted.stopTimer = false;  // a panel closing behind the screen lets the clock go
    Frames(1);
    EXPECT_TRUE(halted.stopTimer);
  }
  EXPECT_EQ(halted.currentTime, before);
  screen.SetActive(false);
  EXPECT_FALSE(halted.stopTimer);
  Frames(60);
  EXPECT_NEAR(halted.currentTime, before + 1, 1e-3);
}

// Every screen that halts the clock over the town, on an object of its own.
struct HaltingScreen {
  const char* name;
  std::function<void(GameObject&)> add;
};
std::vector<HaltingScreen> HaltingScreens() {
  return {
      {"the pause menu", [](GameObject& o) { o.AddComponent<PauseMenu>(); }},
      {"the menu's control panel", [](GameObject& o) { o.AddComponent<PauseMenuControl>(); }},
      {"a pause-time screen", [](GameObject& o) { o.AddComponent<PauseTimeOnEnable>(); }},
      {"a day-control screen (the journal)", [](GameObject& o) { o.AddComponent<ControlDayTime>(); }},
  };
}

TEST_F(Pause, ClosingAScreenGivesTheClockBackAsTheGameLeftIt) {
  struct Case {
    const char* what;
    bool stoppedBefore;
    // SetStopped says what the game wants, stopTimer what is in force. While a screen is up the
    // clock stays halted whatever SetStopped is given, but closing restores the last value given.
    // In the third row the clock was stopped, is released behind the screen, and so runs
    // afterwards.
    std::optional<bool> setBehind;  // what a panel or a game sets while the screen is up
    bool stoppedAfter;
  };
  const Case cases[] = {
      {"the free town", false, std::nullopt, false},
      {"a panel or a game had stopped it", true, std::nullopt, true},
      {"a game ended behind the screen", true, false, false},
      {"a panel opened behind the screen", false, true, true},
  };
  for (const HaltingScreen& screen : HaltingScreens()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(screen.name) + ", " + c.what);
      SetRecord(R"({"daysCount":4,"CurrentTime":50})");
      NewScene();
      TimeManager& halted = AddClock();
      GameObject& object = scene_->Root().AddChild("Screen");
      object.SetActive(false);
      screen.add(object);
      Frames(1);
      TimeManager::SetStopped(c.stoppedBefore);
      const float before = halted.currentTime;
      object.SetActive(true);
      Frames(30);
      if (c.setBehind) TimeManager::SetStopped(*c.setBehind);
      Frames(30);
      EXPECT_TRUE(halted.stopTimer);
      EXPECT_EQ(halted.currentTime, before);
      object.SetActive(false);
      EXPECT_EQ(halted.stopTimer, c.stoppedAfter);
      Frames(60);
      EXPECT_NEAR(halted.currentTime, before + (c.stoppedAfter ? 0 : 1), 1e-3);
      EndScene();
    }
  }
}

// A screen that wrote back the flag it found on opening would fail here: the journal finds the
// clock running, and closing it first would start the clock under the open pause menu.
TEST_F(Pause, WithTwoScreensUpTheClockRunsOnlyOnceBothAreClosedInEitherOrder) {
  for (const bool menuFirst : {true, false}) {
    SCOPED_TRACE(menuFirst ? "the menu closed first" : "the journal closed first");
    SetRecord(R"({"daysCount":4,"CurrentTime":50})");
    NewScene();
    TimeManager& halted = AddClock();
    GameObject& journal = scene_->Root().AddChild("Journal");
    journal.SetActive(false);
    journal.AddComponent<ControlDayTime>();
    GameObject& pause = scene_->Root().AddChild("Pause");
    pause.SetActive(false);
    pause.AddComponent<PauseMenu>();
    Frames(1);
    const float before = halted.currentTime;
    journal.SetActive(true);
    pause.SetActive(true);
    (menuFirst ? pause : journal).SetActive(false);
    Frames(60);
    EXPECT_TRUE(halted.stopTimer);
    EXPECT_EQ(halted.currentTime, before);
    (menuFirst ? journal : pause).SetActive(false);
    EXPECT_FALSE(halted.stopTimer);
    Frames(60);
    EXPECT_NEAR(halted.currentTime, before + 1, 1e-3);
    EndScene();
  }
}

TEST_F(Pause, PauseTimeOnEnableSwitchesItsSoundOnExactlyWhenEffectsAreOn) {
  struct Case {
    bool controller;
    bool effectsOn;
    bool audioOn;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    NewScene();
    AudioControl* control =
        c.controller ? &scene_->Root().AddChild("Sound").AddComponent<AudioControl>(3u) : nullptr;
    GameObject& screen = scene_->Root().AddChild("Screen");
    screen.SetActive(false);
    auto& pause = screen.AddComponent<PauseTimeOnEnable>();
    pause.sound = AudioEnum::all;
    Frames(1);
    // ControlSFXVolume flips the effects, so it is called only when the state differs from the one
    // wanted. With no controller at all, the screen's sound is expected to stay off.
    if (control && control->IsSFXOn() != c.effectsOn) control->ControlSFXVolume();
    screen.SetActive(true);
    EXPECT_EQ(pause.AudioSourceOn(), c.audioOn) << c.controller << c.effectsOn;
    screen.SetActive(false);
    EXPECT_FALSE(pause.AudioSourceOn());
    EndScene();
  }
}

TEST_F(Pause, ControlDayTimeHaltsTheClockWhileShown) {
  NewScene();
  TimeManager& halted = AddClock();
  GameObject& object = scene_->Root().AddChild("DayControl");
  object.SetActive(false);
  auto& control = object.AddComponent<ControlDayTime>();
  Frames(1);
  object.SetActive(true);
  EXPECT_EQ(control.timeManager.Get(), &halted);
  EXPECT_TRUE(halted.stopTimer);
  object.SetActive(false);
  EXPECT_FALSE(halted.stopTimer);
}

}  // namespace
}  // namespace kt
