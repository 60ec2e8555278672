#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/minigames/MiniGameLauncher.h"
#include "tests/game/minigames/MinigameFixture.h"

namespace kt::test {
namespace {

using Stat = MiniGameBase::GameEndStat;

// Gives null both when no game is running and when the running one is of another type.
PlateGame* Running(const MiniGameLauncher& launcher) {
  return dynamic_cast<PlateGame*>(launcher.CreatedMiniGame());
}

// The end a game reports through its own notification, as its controls raise it.
void End(MiniGameLauncher& launcher, Stat stat) {
  // A game must be running, as the pointer is used unchecked. The launcher reacts inside this
  // call, so the tests read the coins and the current game right after it.
  launcher.CreatedMiniGame()->OnGameFinished.Raise(stat);
}

// Covers a whole launch by mode: the game is placed under the holder and prepared once, and its
// end restarts the clock, clears the current game and writes the record.
TEST_F(MinigameTest, AModeLaunchPlaysTheModesGameAndItsEndFreesTheTownAndSaves) {
  Build(30);
  launcher_->SetGame(MiniGameType::Juice, PlateGame::Template());
  const SceneFootprint before = Footprint();
  TimeManager::Instance->stopTimer = true;  // as the juice shop's panel leaves it
  SetMode(MiniGameType::Juice);
  ASSERT_TRUE(launcher_->LaunchMiniGame());

  PlateGame* game = Running(*launcher_);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Owner().Parent(), games_);
  EXPECT_EQ(game->prepared, std::vector<bool>{true});
  Frames(3);
  // Shows that the running game does change the footprint, without which the equality at the end
  // would prove nothing.
  EXPECT_NE(Footprint(), before);
  record_.UpdatePlayerCoins(69);  // unsaved: the end must write it

  SetMode(MiniGameType::Empty);  // a game frees the town before it reports
  End(*launcher_, Stat::Success);
  EXPECT_FALSE(TimeManager::Instance->stopTimer);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  // Read from the file into a new record, so the 30 + 69 = 99 coins must really have been written.
  PlayerData reread;
  ASSERT_TRUE(reread.ReadSaveText(*FileSystem::ReadAll(record_.SavedFilePath()), "saved"));
  EXPECT_EQ(reread.CurrentCoins(), 99);
  // The launcher forgets the game at once, but its objects need a frame to leave the scene.
  Frames(1);
  EXPECT_EQ(Footprint(), before) << "the game left something behind";
}

TEST_F(MinigameTest, ALaunchThatCannotBePlayedIsRefusedWithAWarning) {
  Build(30);
  launcher_->SetGame(MiniGameType::Juice, PlateGame::Template());
  // The setup function adds nothing, so this template builds an object that has no game on it.
  launcher_->SetGame(MiniGameType::Garbage, ObjectTemplate("NoGame", [](GameObject&) {}));
  struct Case {
    const char* name;
    MiniGameType mode;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"no game for the mode", MiniGameType::Animal, "no mini-game Animal"},
      {"a template without a game", MiniGameType::Garbage, "has no game component"},
  };
  const SceneFootprint before = Footprint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a warning from the one before cannot satisfy the check.
    log_.Clear();
    SetMode(c.mode);
    EXPECT_FALSE(launcher_->LaunchMiniGame());
    EXPECT_TRUE(log_.Has(LogLevel::Warning, c.warning));
    EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
    Frames(1);
    EXPECT_EQ(Footprint(), before);
  }
}

// The two launch calls answer differently when refused: the mode launch returns false, the item
// launch true, because its caller sells the item directly on false. Each refusal logs one warning
// and leaves the first game in place.
TEST_F(MinigameTest, ASecondLaunchWhileAGameRunsIsRefusedAndTheFirstStillEndsItself) {
  Build(30);
  launcher_->SetGame(MiniGameType::Juice, PlateGame::Template());
  launcher_->SetGame(MiniGameType::Sandwitch, PlateGame::Template());
  SetMode(MiniGameType::Juice);
  ASSERT_TRUE(launcher_->LaunchMiniGame());
  MiniGameBase* first = launcher_->CreatedMiniGame();
  log_.Clear();

  EXPECT_FALSE(launcher_->LaunchMiniGame());
  EXPECT_TRUE(launcher_->LaunchMiniGame("Sandwitch", ItemCategory::Market_Sandwich))
      << "a refused item launch must not let the item be sold without its game";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(launcher_->CreatedMiniGame(), first);
  EXPECT_EQ(games_->ChildCount(), 1u);

  End(*launcher_, Stat::Cancelled);
  Frames(1);
  EXPECT_EQ(games_->ChildCount(), 0u);
  // The cancelled game and the refused item launch both cost nothing.
  EXPECT_EQ(record_.CurrentCoins(), 30);
}

// One way for an item's game to end. The coins held at that moment decide the sale, not those held
// at the purchase; held is the inventory count afterwards and journalLines the number of English
// lines added.
struct ItemEndCase {
  const char* name;
  ItemCategory category;
  Stat stat;
  std::int32_t coinsDuringGame;  // what the player holds when the game ends
  std::int32_t coinsAfter;
  std::int32_t held;
  size_t journalLines;
};

// The sandwich costs 10 and the doll 20, so a win with 30 coins leaves 20 or 10. The coins must be
// strictly above the price: a win with exactly 10 for the sandwich sells nothing. A consumable is
// paid for but not kept, so its held count stays 0.
TEST_F(MinigameTest, AnItemGameCompletesThePurchaseOnlyWhenWonWithTheCoinsStillAboveThePrice) {
  const std::vector<ItemEndCase> cases = {
      {"won, consumable", ItemCategory::Market_Sandwich, Stat::Success, 30, 20, 0, 6},
      {"won, kept", ItemCategory::Giftshop_Doll, Stat::Success, 30, 10, 1, 6},
      {"left with the back button", ItemCategory::Market_Sandwich, Stat::Cancelled, 30, 30, 0, 0},
      {"failed", ItemCategory::Giftshop_Doll, Stat::Failed, 30, 30, 0, 0},
      {"won with exactly the price left", ItemCategory::Market_Sandwich, Stat::Success, 10, 10, 0, 0},
      {"won with less than the price left", ItemCategory::Giftshop_Doll, Stat::Success, 5, 5, 0, 0},
  };
  for (const ItemEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Items bought in an earlier case would otherwise still be held and spoil the count.
    record_.PlayerInventory().ClearData();
    Build(30);
    launcher_->SetGame(MiniGameType::Sandwitch, PlateGame::Template());
    launcher_->SetGame(MiniGameType::IceCream, PlateGame::Template());
    const SceneFootprint before = Footprint();
    const size_t lines = English().size();
    TransactionManager::Instance->BuyItem(c.category);
    ASSERT_NE(launcher_->CreatedMiniGame(), nullptr);
    EXPECT_EQ(record_.CurrentCoins(), 30) << "nothing is charged before the game ends";

    // Changes the balance while the game runs, by the difference: for a case with 5 coins this
    // passes -25.
    record_.UpdatePlayerCoins(c.coinsDuringGame - 30);
    End(*launcher_, c.stat);
    EXPECT_EQ(record_.CurrentCoins(), c.coinsAfter);
    EXPECT_EQ(Held(c.category), c.held);
    EXPECT_EQ(English().size(), lines + c.journalLines);
    EXPECT_EQ(record_.MarketSpentCoins(), 0) << "a game's purchase is not market spending";
    Frames(1);
    EXPECT_EQ(Footprint(), before);
  }
}

// The English line uses the item's asset name, "SandwichAsset", while the Arabic line has
// "Sandwich"; both give the price of 10.
TEST_F(MinigameTest, AWonItemGameWritesThePurchaseWithTheItemsAssetName) {
  Build(30);
  launcher_->SetGame(MiniGameType::Sandwitch, PlateGame::Template());
  TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
  End(*launcher_, Stat::Success);
  ASSERT_FALSE(English().empty());
  EXPECT_EQ(English().back(), "You Bought An SandwichAsset with 10LE.");
  EXPECT_EQ(journal_.ActivityListData_Arabic().back(), "لقد اشتريت اسم Sandwich مقابل 10 جنية");
}

// No template is set for the sandwich's game, so the launch fails and the item is sold at once: 30
// - 10 = 20.
TEST_F(MinigameTest, AnItemWhoseGameIsMissingIsSoldWithoutIt) {
  Build(30);
  TransactionManager::Instance->BuyItem(ItemCategory::Market_Sandwich);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  EXPECT_EQ(record_.CurrentCoins(), 20);
}

}  // namespace
}  // namespace kt::test
