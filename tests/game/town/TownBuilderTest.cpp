/*
 * Builds the whole town from a copy of the shipped content and plays it through taps, keys and
 * frames. Build loads the content and hands over to Reload, which makes the scene, lets
 * TownBuilder fill it and plays the welcome; the tests then find objects by path and look at what
 * is shown, logged or recorded. The record and the journal outlive the scene, as in a reload of
 * the game. A test that breaks the content must call Edit before Build.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/MiniGameMode.h"
#include "game/town/TownBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WelcomeSteps.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// The town built from a copy of the shipped content that a test may break first, on a first run
// (no save file) in the language given.
class Town : public ::testing::Test {
 protected:
  // Without KT_SOURCE_DIR the content is looked for under the working directory. Each test has its
  // own copy, so an edit touches neither the sources nor another test.
  Town() {
    const char* source = std::getenv("KT_SOURCE_DIR");
    fs::copy(fs::path(source ? source : ".") / "content", Content(), fs::copy_options::recursive);
  }
  // The scene goes first, while its platform is still current; then the pointer is cleared before
  // platform_ itself is destroyed.
  ~Town() override {
    scene_.reset();
    Platform::SetCurrent(nullptr);
  }

  std::string Content() const { return content_.File("content"); }
  // The callers search for a text and replace it. If the content no longer has it, find gives npos
  // and replace throws, so the test fails instead of running on an unbroken file.
  void Edit(const std::string& file, const std::function<void(std::string&)>& change) const {
    const std::string path = Content() + "/" + file;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string edited = text.str();
    change(edited);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Build reads it.
    std::ofstream(path, std::ios::trunc) << edited;
  }
  void Build(const std::string& language) {
    PlatformOverrides overrides;
    overrides.dataFolder = data_.Path();
    overrides.language = language;
    overrides.offline = true;
    platform_ = std::make_unique<Platform>(overrides);
    Platform::SetCurrent(platform_.get());
    // The tests with broken content pass this line too; their faults are looked for in the log. An
    // ASSERT in a helper leaves only the helper, and the test itself goes on.
    ASSERT_FALSE(game_.Load(Content()));
    Reload();
  }
  // A new scene in place of the old one, as a new game or a language switch makes it.
  void Reload() {
    // The old scene is destroyed before the new one is made, so the two never live side by side.
    // Pointers into the old one, such as an Instance, must be fetched again after this call.
    scene_.reset();
    scene_ = std::make_unique<Scene>();
    scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    TownBuilder(game_, journal_, {Content(), 1, false, ""}).Build(*scene_);
    // One frame runs before the welcome is played, so that the objects have started when the first
    // taps come. The guide's dialogue may still be open afterwards.
    scene_->Step(1.0f / 60);
    test::PlayTheWelcome(*scene_, game_.playerData.isArabic);
    ASSERT_FALSE(Shown("Town/Welcome"));
  }
  Flowchart& Story() { return *scene_->FindComponent<Flowchart>(); }
  GameObject* Find(const std::string& path) const { return scene_->Root().Find(path); }
  // A path with no object counts as not shown, so a false result does not prove that the object
  // exists.
  bool Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Step(1.0f / 60);
  }
  void Tap(const std::string& path) {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    // The tap goes through the scene's input at the middle of the object, so anything lying on top
    // can take it; the frame after it lets the town react.
    TapMiddleOf(*scene_, *object);
    Frames(1);
  }
  int Sounds() { return scene_->System<AudioEngine>().Effects().SoundingCount(); }
  // The guide's welcome on a first run keeps taps off the town until its lines are tapped through.
  void PassTheWelcome() {
    // Each tap steps a frame, and the limit ends the loop when the box stays open, which the
    // assertion then reports.
    for (int tap = 0; tap < 20 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
    ASSERT_FALSE(Shown("Dialogue/Box"));
  }
  // Taps through the guide's lines, as a child does, until the town takes taps again.
  void TapThroughTheStory() {
    for (int i = 0; i < 100 && Shown("Dialogue/Box"); ++i) Tap("Dialogue");
    ASSERT_FALSE(Shown("Dialogue/Box"));
  }

  test::TempFolder content_;
  test::TempFolder data_;
  std::unique_ptr<Platform> platform_;
  GameData game_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
  test::LogCapture log_;
};

TEST_F(Town, AFirstRunInArabicTellsTheStoryInArabic) {
  Build("ar");
  EXPECT_TRUE(game_.playerData.isArabic);
  ASSERT_TRUE(Story().HasStory());
  EXPECT_EQ(Story().CurrentLanguage(), Flowchart::Language::ArabicBoy);
}

TEST_F(Town, AReloadWithTheJournalOpenStillLetsTheDayRollOver) {
  Build("en");
  ASSERT_NE(ActivityLog::Instance, nullptr);
  ActivityLog::Instance->Open();
  // Makes sure that the open journal really has the town in panel mode; without that the reload
  // would have nothing to clear.
  ASSERT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Panels);
  Reload();
  ASSERT_NE(TimeManager::Instance, nullptr);
  TimeManager& clock = *TimeManager::Instance;
  EXPECT_FALSE(clock.stopTimer);
  // With the houses finished and the clock at the end of the day, a single frame is enough to go
  // from day 1 to day 2.
  clock.FinishedHouses();
  clock.currentTime = clock.maxDayTimeInSeconds;
  scene_->Step(1.0f / 60);
  EXPECT_EQ(game_.playerData.DaysCount(), 2);
}

TEST_F(Town, AStoryWithoutALanguageBlockIsRefusedNamingTheBlock) {
  Edit("story/language.story",
       [](std::string& text) { text.replace(text.find("SetArabicGirl"), 13, "SetArabicGal"); });
  // The town is built in English, so the refusal comes from checking the story and not from a
  // switch to Arabic that finds no block.
  Build("en");
  EXPECT_FALSE(Story().HasStory());
  EXPECT_TRUE(
      log_.Has(LogLevel::Error, "no block 'SetArabicGirl', which the game runs when the language changes"));
}

TEST_F(Town, APictureALayoutNamesThatTheArtLacksIsAnErrorWithTheFileAndObjectPath) {
  // The 14 is the length of the name replaced, so just its last letter is lost.
  Edit("layouts/hud.json",
       [](std::string& text) { text.replace(text.find("hud/coin_plate"), 14, "hud/coin_plat"); });
  Build("en");
  EXPECT_TRUE(log_.Has(LogLevel::Error, ".json, object Town/HUD/"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "there is no picture \"hud/coin_plat\""));
}

// The answer differs from the button's text by one space at the end, which shows that the two are
// compared exactly. The error is logged, and the HUD shows that the town was built all the same.
TEST_F(Town, AQuizWhoseRightAnswerNoButtonShowsIsAnErrorWithTheFileAndKeyAndTheTownStillStarts) {
  Edit("quizzes/money_saving.en.json", [](std::string& text) {
    const std::string right = "\"correctAnswer\": \"In a saving jar\"";
    text.replace(text.find(right), right.size(), "\"correctAnswer\": \"In a saving jar \"");
  });
  Build("en");
  EXPECT_TRUE(
      log_.Has(LogLevel::Error,
               "money_saving.en.json: key \"questionStructures[0].correctAnswer\": \"In a saving jar \" is "
               "none of the answers"));
  EXPECT_NE(Find("Town/HUD"), nullptr);
}

TEST_F(Town, ThePauseButtonClicksOnceAndEscapeOpensAndClosesTheMenu) {
  Build("en");
  TapThroughTheStory();
  // The count below is of all sounds playing, so it has to start from zero for one click to read
  // as 1.
  Frames(60);  // the start's own sounds are over
  ASSERT_EQ(Sounds(), 0);
  Tap("Town/Buttons/Pause");
  EXPECT_TRUE(Shown("Town/PauseMenu"));
  EXPECT_EQ(Sounds(), 1) << "one click, not the button's and the menu's";
  Tap("Town/PauseMenu/Panel/ResumeButton");
  EXPECT_FALSE(Shown("Town/PauseMenu"));

  auto& input = scene_->System<InputSystem>();
  // An injected key is seen in the next frame, hence the step after each one.
  input.InjectKey("Escape");
  Frames(1);
  EXPECT_TRUE(Shown("Town/PauseMenu"));
  // The day clock stands still while the menu is open and runs on when it closes.
  EXPECT_TRUE(TimeManager::Instance->stopTimer);
  input.InjectKey("Escape");
  Frames(1);
  EXPECT_FALSE(Shown("Town/PauseMenu"));
  EXPECT_FALSE(TimeManager::Instance->stopTimer);
}

TEST_F(Town, EveryStartClearsTheQuizzesDoneAtTheLastStart) {
  Build("en");
  PlayerData& record = game_.playerData;
  // Three of the six are set and saved, so the reload could bring them back from the file as well
  // as from the record in memory.
  record.firstQuiz = record.thirQuiz = record.sixthQuiz = true;
  ASSERT_TRUE(record.SaveData());
  Reload();
  EXPECT_FALSE(record.firstQuiz || record.secQuiz || record.thirQuiz || record.forthQuiz ||
               record.fifthQuiz || record.sixthQuiz);
}

// The confirmation's "keep playing" lies exactly under the new-game button, so a double tap, or a
// second tap at the same spot, keeps the game; only the other answer starts again.
TEST_F(Town, ANewGameFromThePauseMenuAsksFirstAndStartsAtTheMorningOfDayOne) {
  Build("en");
  TapThroughTheStory();
  PlayerData& record = game_.playerData;
  // Each value differs from what a new game gives, so every one of the checks at the end can tell
  // a reset from a record left alone.
  ASSERT_TRUE(record.ReadSaveText(
      R"({"daysCount":6,"currentCoins":140,"progressDonation":30,"targetDonation":80})", "test"));
  bool reload = false;
  // The request is only noted here; the test makes the new scene itself, after the frame in which
  // the button was tapped.
  GameManager::Instance->reloadScene = [&] { reload = true; };
  TimeManager::Instance->FinishedHouses();
  // 3000 frames of 1/60 s move the clock on by 50 seconds, so a time near zero at the end can only
  // come from the new start.
  Frames(60 * 50);  // well into the afternoon

  Tap("Town/Buttons/Pause");
  ASSERT_TRUE(Shown("Town/PauseMenu/Panel/NewGameButton"));
  EXPECT_FALSE(Shown("Town/PauseMenu/NewGameQuestion"));
  const Rect newGame = Find("Town/PauseMenu/Panel/NewGameButton")->Transform().WorldBounds();
  Tap("Town/PauseMenu/Panel/NewGameButton");
  EXPECT_TRUE(Shown("Town/PauseMenu/NewGameQuestion"));
  const Rect keep = Find("Town/PauseMenu/NewGameQuestion/KeepPlayingButton")->Transform().WorldBounds();
  // The four comparisons together make the two buttons one rectangle, to within half a unit.
  EXPECT_NEAR(keep.x, newGame.x, 0.5f);
  EXPECT_NEAR(keep.y, newGame.y, 0.5f);
  EXPECT_NEAR(keep.w, newGame.w, 0.5f);
  EXPECT_NEAR(keep.h, newGame.h, 0.5f);
  Tap("Town/PauseMenu/NewGameQuestion/KeepPlayingButton");
  EXPECT_FALSE(Shown("Town/PauseMenu/NewGameQuestion"));
  EXPECT_TRUE(Shown("Town/PauseMenu")) << "back in the menu";
  EXPECT_FALSE(reload);
  // The day is still that of the record read above: neither the question nor the refusal has
  // touched it.
  EXPECT_EQ(record.DaysCount(), 6);

  Tap("Town/PauseMenu/Panel/NewGameButton");
  Tap("Town/PauseMenu/NewGameQuestion/StartAgainButton");
  ASSERT_TRUE(reload);
  Reload();  // as the program does once the frame is over
  EXPECT_EQ(record.DaysCount(), 1);
  EXPECT_EQ(record.CurrentCoins(), 60);
  EXPECT_EQ(record.ProgressDonation(), 0);
  EXPECT_EQ(record.TargetDonation(), 0);
  EXPECT_LT(TimeManager::Instance->currentTime, 0.1f) << "the new game starts in the morning";
}

// A switch in the pause menu turns every screen of the town round for a reader from the right,
// and back, the pictures that have a side too; the journal opened afterwards is turned round.
TEST_F(Town, ASwitchToArabicMirrorsTheHudTheStarsThePauseMenuAndTheJournal) {
  Build("en");
  // Middles are compared and not left edges, so an object's width does not decide on which side it
  // counts.
  const auto middle = [this](const std::string& path) {
    const Rect box = Find(path)->Transform().WorldBounds();
    return box.x + box.w / 2;
  };
  PassTheWelcome();
  const char* const leftInEnglish[] = {"Town/HUD/CoinCounter", "Town/Stars", "Town/HUD/Wellbeing/img_joy"};
  const char* const rightInEnglish[] = {"Town/HUD/DayPlate", "Town/HUD/DayDial", "Town/Buttons/Pause"};
  // The second pass starts from the mirrored town, which shows that the switch back undoes it all
  // and does not mirror twice.
  for (const bool arabic : {true, false}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English again");
    Tap("Town/Buttons/Pause");
    ASSERT_TRUE(Shown("Town/PauseMenu"));
    Tap(arabic ? "Town/PauseMenu/Panel/ArabicButton" : "Town/PauseMenu/Panel/EnglishButton");
    // The menu is closed again before the town is measured, and the tap's own frame gives the
    // layout time to follow the language.
    Tap("Town/PauseMenu/Panel/ResumeButton");
    ASSERT_EQ(game_.playerData.isArabic, arabic);
    // Each comparison is set equal to arabic, so one line checks both passes: the coin counter's
    // middle must be past 960 in Arabic and must not be in English.
    for (const char* path : leftInEnglish) EXPECT_EQ(middle(path) > 960, arabic) << path;
    for (const char* path : rightInEnglish) EXPECT_EQ(middle(path) < 960, arabic) << path;
    const GameObject* firstStar = Find("Town/Stars/Panel/JoyRow/joyStarImages/Slot0");
    const GameObject* lastStar = Find("Town/Stars/Panel/JoyRow/joyStarImages/Slot4");
    EXPECT_EQ(middle(firstStar->Path()) > middle(lastStar->Path()), arabic) << "the first star is read first";
    const Image* half = Find("Town/Stars/Panel/JoyRow/joyStarImages/Slot0/Star")->GetComponent<Image>();
    EXPECT_EQ(half->fillOrigin, arabic ? 1 : 0) << "a half star grows from the full stars' side";
    EXPECT_EQ(Find("Town/HUD/CoinCounter")->GetComponent<Image>()->mirrored, arabic)
        << "the plate's lighter side is under the amount";

    Tap("Town/Buttons/Pause");
    const std::string menu = "Town/PauseMenu/Panel/";
    // In each pair the first button must stand left of the second in Arabic and must not in
    // English. The language button tested is the one that offers the other language, so it changes
    // with the pass.
    const char* const readFirst[][2] = {{"ResumeButton", arabic ? "EnglishButton" : "ArabicButton"},
                                        {"QuitButton", "NewGameButton"},
                                        {"Controls/Effects", "Controls/Music"}};
    for (const auto& pair : readFirst) {
      EXPECT_EQ(middle(menu + pair[0]) < middle(menu + pair[1]), arabic) << pair[0] << " and " << pair[1];
    }
    for (const char* button : {"ResumeButton", "NewGameButton", "QuitButton"}) {
      EXPECT_EQ(Find(menu + button)->GetComponent<Image>()->mirrored, arabic) << button;
      // The words have one object for each language, and the one in use must lie left of the
      // button's middle in Arabic and must not in English.
      EXPECT_EQ(middle(menu + button + (arabic ? "/Arabic" : "/English")) < middle(menu + button), arabic)
          << "the words of " << button << " sit beside its picture";
    }
    Tap(menu + "ResumeButton");

    // The journal is opened only after the switch, so this checks that a screen not on show at the
    // time is turned round too.
    Tap("Town/Buttons/Journal");
    EXPECT_EQ(middle("Town/Journal/Panel/Close") < 960, arabic);
    EXPECT_EQ(middle("Town/Journal/Panel/Book/ActivitiesTab") > middle("Town/Journal/Panel/Book/TotalsTab"),
              arabic);
    Tap("Town/Journal/Panel/Close");
  }
}

// The stars panel stands in the top band, beside the coins, and the pause and journal buttons
// in a bottom corner, on either side: no building of the town lies under them, the family house
// of the first day least of all.
TEST_F(Town, NoBuildingLiesUnderTheStarsPanelOrTheCornerButtons) {
  // Both languages are built, because mirroring moves the panel and the buttons to the other side
  // while the buildings must stay clear of them there as well.
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    Build(language);
    const GameObject* buildings = Find("Town/City/Buildings");
    ASSERT_NE(buildings, nullptr);
    for (const char* above : {"Town/Stars", "Town/Buttons/Pause", "Town/Buttons/Journal"}) {
      const Rect cover = Find(above)->Transform().WorldBounds();
      for (size_t i = 0; i < buildings->ChildCount(); ++i) {
        const GameObject& building = *buildings->Child(i);
        const Rect box = building.Transform().WorldBounds();
        // Two boxes are apart when one ends before the other begins on either axis. Shared edges
        // are allowed: a cover ending at x 200 and a building starting at 200 do not overlap.
        const bool apart = box.Right() <= cover.x || cover.Right() <= box.x || box.Bottom() <= cover.y ||
                           cover.Bottom() <= box.y;
        EXPECT_TRUE(apart) << above << " over " << building.Name();
      }
    }
  }
}

TEST_F(Town, QuitInThePauseMenuAsksTheProgramToEnd) {
  Build("en");
  TapThroughTheStory();
  bool quit = false;
  // The quit hook is replaced by a flag, so the tap can be seen to reach it without ending the
  // test program.
  GameManager::Instance->quitApplication = [&] { quit = true; };
  Tap("Town/Buttons/Pause");
  Tap("Town/PauseMenu/Panel/QuitButton");
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace kt
