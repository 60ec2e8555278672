#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameData.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/journal/ActivityData.h"
#include "game/minigames/ITimedGame.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/Timer.h"
#include "game/town/TownBuilder.h"
#include "tests/game/minigames/MinigameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WelcomeSteps.h"

namespace kt::test {
namespace {

std::string ShippedContent() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

size_t TreeSize(const GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += TreeSize(*object.Child(i));
  return count;
}

// The shipped town on a first run, where the sandwich is played with the tests' own plate game
// and the shipped end window, and the child plays by taps and drags.
class TownGameTest : public ::testing::Test {
 protected:
  // A first run each time: a data folder, a record and a journal of its own.
  void Build(const std::string& language) {
    scene_.reset();
    data_ = std::make_unique<TempFolder>();
    game_ = std::make_unique<GameData>();
    journal_ = std::make_unique<ActivityData>();
    PlatformOverrides overrides;
    overrides.dataFolder = data_->Path();
    overrides.language = language;
    overrides.offline = true;
    platform_ = std::make_unique<Platform>(overrides);
    Platform::SetCurrent(platform_.get());
    ASSERT_FALSE(game_->Load(ShippedContent()));
    scene_ = std::make_unique<Scene>();
    scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    TownBuilder(*game_, *journal_, {ShippedContent(), 1, false}).Build(*scene_);
    Frames(1);
    PlayTheWelcome(*scene_, game_->playerData.isArabic);
    for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
    ASSERT_FALSE(Shown("Dialogue/Box"));
    launcher_ = MiniGameLauncher::Instance;
    ASSERT_NE(launcher_, nullptr);
    auto& loader = scene_->System<LayoutLoader>();
    launcher_->SetGame(
        MiniGameType::Sandwitch,
        PlateGame::Template(loader.Template(FileSystem::Join(loader.Folder(), "minigames/end_panel.json"))));
    game_->playerData.UpdatePlayerCoins(40 - game_->playerData.CurrentCoins());
    ASSERT_TRUE(game_->playerData.SaveData());
  }
  ~TownGameTest() override {
    scene_.reset();
    Platform::SetCurrent(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Step(Scene::kFixedStep);
  }
  GameObject* Find(const std::string& path) const { return scene_->Root().Find(path); }
  bool Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  void Tap(const std::string& path) {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapMiddleOf(*scene_, *object);
    Frames(1);
  }
  void Drag(const std::string& path, Vec2 to) {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const Rect box = object->Transform().WorldBounds();
    const Vec2 from{box.x + box.w / 2, box.y + box.h / 2};
    auto& input = scene_->System<InputSystem>();
    input.PointerDown(from);
    for (int step = 1; step <= 6; ++step) {
      input.PointerMove(from + (to - from) * (static_cast<float>(step) / 6));
      Frames(1);
    }
    input.PointerUp(to);
    Frames(1);
  }
  // Everything the town keeps of a play: the record's bytes, the journal, and the scene's objects
  // and listeners.
  struct Town {
    std::string record;
    size_t english = 0;
    size_t arabic = 0;
    size_t objects = 0;
    size_t coinListeners = 0;
    MiniGameType mode = MiniGameType::Empty;
    friend bool operator==(const Town&, const Town&) = default;
  };
  Town Now() const {
    return {game_->playerData.SaveText(),
            journal_->ActivityListData().size(),
            journal_->ActivityListData_Arabic().size(),
            TreeSize(scene_->Root()),
            game_->playerData.OnUpdatePlayerCoins.ListenerCount(),
            scene_->System<MiniGameMode>().gameType};
  }

  static constexpr const char* kGame = "Town/MiniGames/PlateGame";

  std::unique_ptr<TempFolder> data_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GameData> game_;
  std::unique_ptr<ActivityData> journal_;
  std::unique_ptr<Scene> scene_;
  MiniGameLauncher* launcher_ = nullptr;
  LogCapture log_;
};

TEST_F(TownGameTest, AGameLeftHalfWayLeavesTheTownAsItWas) {
  Build("en");
  const Town before = Now();
  TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
  ASSERT_TRUE(Shown(kGame));
  Drag(std::string(kGame) + "/" + PlateGame::kPiece, {900, 900});  // a miss: it flies home
  Frames(30);
  Tap(std::string(kGame) + "/" + PlateGame::kBack);
  Frames(1);
  EXPECT_EQ(Find(kGame), nullptr);
  EXPECT_TRUE(Now() == before) << "record, journal, objects, listeners or mode changed";
  EXPECT_EQ(game_->playerData.CurrentCoins(), 40);
}

TEST_F(TownGameTest, ASandwichWithMoreThanEnoughCoinsIsBoughtByWinningItsGame) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    Build(language);
    const Town before = Now();
    TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
    ASSERT_TRUE(Shown(kGame));
    const std::string end = std::string(kGame) + "/" + PlateGame::kEnd;
    EXPECT_FALSE(Shown(end));
    Drag(std::string(kGame) + "/" + PlateGame::kPiece, {1550, 550});
    ASSERT_TRUE(Shown(end + "/Win"));
    EXPECT_FALSE(Shown(end + "/Lose"));
    const bool arabic = std::string(language) == "ar";
    EXPECT_EQ(Shown(end + "/Win/English"), !arabic);
    EXPECT_EQ(Shown(end + "/Win/Arabic"), arabic);
    EXPECT_EQ(game_->playerData.CurrentCoins(), 40) << "nothing is charged before the game ends";

    Tap(end + "/Continue");
    Frames(1);
    EXPECT_EQ(Find(kGame), nullptr);
    EXPECT_EQ(game_->playerData.CurrentCoins(), 30);
    ASSERT_EQ(journal_->ActivityListData().size(), before.english + 6);
    EXPECT_NE(journal_->ActivityListData().back().find("with 10LE."), std::string::npos);
    EXPECT_NE(journal_->ActivityListData_Arabic().back().find("مقابل 10 جنية"), std::string::npos);
    EXPECT_FALSE(log_.Has(LogLevel::Warning, "MiniGameEndPanel")) << "the shipped window has its parts";
    const Town after = Now();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.coinListeners, before.coinListeners);
    EXPECT_EQ(after.mode, MiniGameType::Empty);
  }
}

// A game that counts how often its timer ended it.
struct TimedProbe : Component, ITimedGame {
  int ends = 0;
  void TimeIsUp() override { ++ends; }
};

TEST_F(TownGameTest, TheShippedCountDownRunsWhileTheDayClockIsStoppedAndEndsItsGame) {
  Build("en");
  GameObject& game = Find("Town/MiniGames")->AddChild("TimedGame");
  auto& probe = game.AddComponent<TimedProbe>();
  auto& loader = scene_->System<LayoutLoader>();
  GameObject* dial = loader.LoadFile(FileSystem::Join(loader.Folder(), "minigames/timer.json"), game);
  ASSERT_NE(dial, nullptr);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, "Timer"));
  EXPECT_EQ(dial->Find(Timer::kSeconds)->GetComponent<Label>()->Text(), "60");
  TimeManager::SetStopped(true);
  const float dayTime = TimeManager::Instance->currentTime;
  Frames(60 * 30 + 6);
  EXPECT_EQ(dial->Find(Timer::kSeconds)->GetComponent<Label>()->Text(), "29");
  EXPECT_NEAR(dial->Find(Timer::kDialFill)->GetComponent<Image>()->fillAmount, 0.5f, 0.01f);
  Frames(60 * 31);
  EXPECT_EQ(probe.ends, 1);
  EXPECT_FLOAT_EQ(TimeManager::Instance->currentTime, dayTime) << "the day clock stood still";
}

}  // namespace
}  // namespace kt::test
