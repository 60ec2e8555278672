/*
 * Checks how minigames fit into the running town: what a purchase costs when its game is won or
 * left, how panels start and end their games, and that the shipped timer works there. Several
 * tests put the small plate game in place of a shipped one through the launcher, so that a single
 * drag decides the play. Snapshots from Now, taken before and after, show whether a game left
 * objects, listeners or a mode behind.
 */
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
#include "game/city/UIPanelsManager.h"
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
#include "tests/game/minigames/TownFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TempFolder.h"

namespace kt::test {
namespace {

// The shipped town where the sandwich is played with the tests' own plate game and the shipped
// end window.
class TownGameTest : public ShippedTown {
 protected:
  // Hides the fixture's Build and calls it first, because the launcher and the layout loader used
  // here belong to the scene it creates.
  void Build(const std::string& language) {
    ShippedTown::Build(language);
    auto& loader = scene_->System<LayoutLoader>();
    launcher_->SetGame(MiniGameType::Sandwitch,
                       PlateGame::Template(loader.Template(LayoutPath("minigames/end_panel.json"))));
    // The update takes a difference, not a total: a player with 100 coins gets -60, one with 10
    // gets 30, and both end at 40.
    game_->playerData.UpdatePlayerCoins(40 - game_->playerData.CurrentCoins());
    ASSERT_TRUE(game_->playerData.SaveData());
  }

  // Where a plate game appears in the town once the launcher has started it, whichever game type
  // it was set for.
  static constexpr const char* kGame = "Town/MiniGames/PlateGame";
};

TEST_F(TownGameTest, AGameLeftHalfWayLeavesTheTownAsItWas) {
  Build("en");
  const Town before = Now();
  // The purchase does not charge at once: it opens the sandwich game, and the outcome decides.
  TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
  ASSERT_TRUE(Shown(kGame));
  Drag(std::string(kGame) + "/" + PlateGame::kPiece, {900, 900});  // a miss: it flies home
  // Half a second for the missed piece to get home before the game is left.
  Frames(30);
  Tap(std::string(kGame) + "/" + PlateGame::kBack);
  Frames(1);
  EXPECT_EQ(Find(kGame), nullptr);
  // Here the whole snapshot must be equal, journal included, so a sandwich game that is left
  // writes no line at all.
  EXPECT_TRUE(Now() == before) << "record, journal, objects, listeners or mode changed";
  EXPECT_EQ(game_->playerData.CurrentCoins(), 40);
}

// The order of events matters: the winning drag shows the end window while the 40 coins are
// untouched, and only leaving that window charges the price of 10. Each language gets a town of
// its own, and its own picture in the window.
TEST_F(TownGameTest, ASandwichWithMoreThanEnoughCoinsIsBoughtByWinningItsGame) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    Build(language);
    const Town before = Now();
    TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
    ASSERT_TRUE(Shown(kGame));
    const std::string end = std::string(kGame) + "/" + PlateGame::kEnd;
    EXPECT_FALSE(Shown(end));
    // This drop hits where the other test's drop misses, and one hit is enough to win.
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
    // The game and the purchase add six lines together, and the last one must name the price.
    ASSERT_EQ(journal_->ActivityListData().size(), before.english + 6);
    EXPECT_NE(journal_->ActivityListData().back().find("with 10LE."), std::string::npos);
    EXPECT_NE(journal_->ActivityListData_Arabic().back().find("مقابل 10 جنية"), std::string::npos);
    EXPECT_FALSE(log_.Has(LogLevel::Warning, "MiniGameEndPanel")) << "the shipped window has its parts";
    const Town after = Now();
    // Coins and journal have changed by right, so just the scene's side is compared: no object or
    // coin listener may be left over.
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.coinListeners, before.coinListeners);
    EXPECT_EQ(after.mode, MiniGameType::Empty);
  }
}

// The juice shop and the recycling booth open on their games, which the launcher plays in the
// town's games holder and removes when they are left.
TEST_F(TownGameTest, TheJuiceShopAndTheRecyclingBoothOpenOnTheirGames) {
  Build("en");
  const std::pair<BuildingType, MiniGameType> booths[] = {
      {BuildingType::JuiceShop, MiniGameType::Juice}, {BuildingType::RecycleBooth, MiniGameType::Garbage}};
  for (const auto& [booth, game] : booths) {
    SCOPED_TRACE(EnumName(booth));
    // Set before the panel opens, since opening it starts whatever game the launcher has for that
    // type.
    launcher_->SetGame(game, PlateGame::Template());
    UIPanelsManager::Instance->OpenPanel(booth);
    UIPanelsManager::Instance->OnGirlReachedTheBuilding();
    Frames(1);
    ASSERT_TRUE(Shown(kGame));
    Tap(std::string(kGame) + "/" + PlateGame::kBack);
    Frames(1);
    EXPECT_EQ(Find(kGame), nullptr);
    // The game is gone after one frame, but the panel gets a full second to close.
    Frames(60);
    EXPECT_EQ(UIPanelsManager::Instance->CurrentOpenedPanel(), nullptr) << "the game's end closes the panel";
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  }
}

// A game its panel starts on opening keeps the mode it set: the panel manager names the town
// busy before the panel shows, never over the game. The animal game keeps it past the pet choice.
TEST_F(TownGameTest, AGameStartedByItsPanelKeepsItsOwnMode) {
  struct Case {
    BuildingType building;
    MiniGameType mode;
    const char* game;
  };
  const Case cases[] = {
      {BuildingType::JuiceShop, MiniGameType::Juice, "Town/MiniGames/Juice"},
      {BuildingType::RecycleBooth, MiniGameType::Garbage, "Town/MiniGames/Recycling"},
      {BuildingType::Animals, MiniGameType::Animal, "Town/MiniGames/Animals"},
  };
  // Here the shipped games run, not the plate game, and every case starts from a new town.
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.building));
    Build("en");
    UIPanelsManager::Instance->OpenPanel(c.building);
    UIPanelsManager::Instance->OnGirlReachedTheBuilding();
    Frames(2);
    ASSERT_TRUE(Shown(c.game));
    // Compared by name, so that a failure prints the modes in words.
    EXPECT_EQ(EnumName(scene_->System<MiniGameMode>().gameType), EnumName(c.mode));
    EXPECT_TRUE(TimeManager::Instance->stopTimer);
    if (c.building == BuildingType::Animals) {
      // The animal game goes on from the choice to the next step within the same play, so the mode
      // must not be cleared in between.
      Tap(std::string(c.game) + "/Choose/Pets/Cat");
      EXPECT_EQ(EnumName(scene_->System<MiniGameMode>().gameType), EnumName(c.mode));
    }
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
  // Added before the timer is loaded beneath it. The timer is not handed its game by the test; it
  // has to reach the probe on the object above.
  auto& probe = game.AddComponent<TimedProbe>();
  auto& loader = scene_->System<LayoutLoader>();
  GameObject* dial = loader.LoadFile(LayoutPath("minigames/timer.json"), game);
  ASSERT_NE(dial, nullptr);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, "Timer"));
  EXPECT_EQ(dial->Find(Timer::kSeconds)->GetComponent<Label>()->Text(), "60");
  TimeManager::SetStopped(true);
  // Read after the clock is stopped, as the value it must still have when the countdown is over.
  const float dayTime = TimeManager::Instance->currentTime;
  // 1806 frames are 30.1 s, which leaves 29.9 s: the label reads "29", and the dial is just under
  // half full.
  Frames(60 * 30 + 6);
  EXPECT_EQ(dial->Find(Timer::kSeconds)->GetComponent<Label>()->Text(), "29");
  EXPECT_NEAR(dial->Find(Timer::kDialFill)->GetComponent<Image>()->fillAmount, 0.5f, 0.01f);
  // The total is now 3666 frames, or 61.1 s. The timer ends its game once at 60 s and counts from
  // 0 again, so a second end is still far off.
  Frames(60 * 31);
  EXPECT_EQ(probe.ends, 1);
  EXPECT_FLOAT_EQ(TimeManager::Instance->currentTime, dayTime) << "the day clock stood still";
}

}  // namespace
}  // namespace kt::test
