/*
 * Runs the kid room inside the full town, where a panel opens it and the launcher owns the game,
 * and checks its life cycle: close, reopen, restart and the way to the dressing screen. Build
 * stocks the record and must run before Enter, which opens the panel and reports the girl's
 * arrival. A room's game does not outlive a close or restart, so the tests keep no pointer to it
 * and search the tree afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/GameData.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/kidroom/KidRoom.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

constexpr const char* kPanel = "Town/Panels/Screens/KidRoomPanel";

// The kid room in the shipped town: its panel plays the room game through the launcher.
class KidRoomTown : public ShippedTown {
 protected:
  void Build() {
    ShippedTown::Build("en");
    // Two different items, so one can be moved to the shelf while the other shows that the
    // inventory was left alone.
    game_->playerData.PlayerInventory().AddItem(ItemCategory::Market_Book, false);
    game_->playerData.PlayerInventory().AddItem(ItemCategory::Market_Balloons, false);
    ASSERT_TRUE(game_->playerData.SaveData());
  }
  void Enter() {
    UIPanelsManager::Instance->OpenPanel(BuildingType::KidRoom);
    UIPanelsManager::Instance->OnGirlReachedTheBuilding();
    // Lets the panel finish opening before its parts are looked up or dragged.
    Frames(40);
  }
  static std::string Part(const std::string& path) { return std::string(kPanel) + "/Room/" + path; }
  // Counts the live rooms under the mini-games holder. Children already marked destroyed are
  // skipped because they can still hang in the tree, and a missing holder counts as zero.
  int Games() const {
    const GameObject* holder = Find("Town/MiniGames");
    int games = 0;
    for (size_t i = 0; holder && i < holder->ChildCount(); ++i) {
      if (!holder->Child(i)->IsDestroyed() && holder->Child(i)->GetComponentInChildren<KidRoom>()) ++games;
    }
    return games;
  }
};

// The panel object survives the close while the game in it does not: the game count goes 1, 0, 1,
// and the second room must show the book where the first one left it.
TEST_F(KidRoomTown, ClosingFinishesTheRoomOnceAndTheSamePanelOpensAgain) {
  Build();
  Enter();
  ASSERT_EQ(Games(), 1);
  GameObject* panel = Find(kPanel);
  DragObject(*Find(Part("Inventory/List/Market_Book")), Middle(*Find(Part("Shelf"))));
  Frames(2);
  ASSERT_NE(Find(Part("Shelf/Market_Book")), nullptr);

  // The room's game is gone once the panel closes, so only what outlives it is read.
  Tap(std::string(kPanel) + "/Frame/Close");
  Frames(40);
  EXPECT_EQ(Games(), 0);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  EXPECT_EQ(MiniGameMode::Get(*launcher_), MiniGameType::Empty);
  // Closing must end the room without a warning in the log.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);

  Enter();
  // The same pointer as before the close, so the panel was reused and not built again.
  EXPECT_EQ(Find(kPanel), panel);
  EXPECT_EQ(Games(), 1);
  EXPECT_NE(Find(Part("Shelf/Market_Book")), nullptr);
  EXPECT_NE(Find(Part("Inventory/List/Market_Balloons")), nullptr);
}

// A restart replaces the room's game but not the player's record, so the balloons stay on the
// shelf and the book in the inventory.
TEST_F(KidRoomTown, ARestartPlaysAFreshRoomThatKeepsTheShelf) {
  Build();
  Enter();
  DragObject(*Find(Part("Inventory/List/Market_Balloons")), Middle(*Find(Part("Shelf"))));
  Frames(2);
  Tap(Part("Restart"));
  Frames(40);
  // The first room is destroyed by now, so only the tree is read: one fresh room in it.
  EXPECT_EQ(Games(), 1);
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_NE(Find(Part("Shelf/Market_Balloons")), nullptr);
  EXPECT_NE(Find(Part("Inventory/List/Market_Book")), nullptr);
  // The record must hold exactly one balloon: a restart that placed it again would give two.
  EXPECT_EQ(game_->playerData.PlayerShelf().GetItemsList(), (ItemsList{{ItemCategory::Market_Balloons, 1}}));
}

// The screen is checked as hidden first, so that its showing can only come from the tap.
TEST_F(KidRoomTown, TheDressButtonOpensTheDressingScreen) {
  Build();
  Enter();
  ASSERT_FALSE(Shown("Town/Dressing"));
  Tap(Part("Dress"));
  Frames(2);
  EXPECT_TRUE(Shown("Town/Dressing"));
}

}  // namespace
}  // namespace kt::test
