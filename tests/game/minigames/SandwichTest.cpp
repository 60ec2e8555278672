/*
 * Buys a sandwich or an ice cream and plays the layer-stacking game that the purchase opens, then
 * checks coins, journal and scene. Buy starts the game and returns it, and PlaceLayer waits for a
 * panel, drags one ingredient to the table and lets it settle. The coins stay untouched until the
 * eat button, so leaving by the back button has to leave the town as it was. The pointer from Buy
 * leads into the game and must not be used after eating or leaving.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/city/BuildingType.h"
#include "game/city/UIPanelsManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/sandwich/MiniGame_Sandwich.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

// The shipped sandwich and ice cream in the shipped town, bought as a child buys them: the
// purchase plays the game, each layer dragged from its panel onto the table, then the eat button.
class SandwichTest : public ShippedTown {
 protected:
  // Enough for either food: 30 are left after the sandwich at 10, and 32 after the ice cream at 8.
  static constexpr std::int32_t kCoins = 40;

  void Build(const std::string& language) {
    ShippedTown::Build(language);
    // The call takes a change and not a total, so the difference is passed: a record holding 15
    // coins would get 25 more. The save then puts the same sum in the stored record.
    game_->playerData.UpdatePlayerCoins(kCoins - game_->playerData.CurrentCoins());
    ASSERT_TRUE(game_->playerData.SaveData());
  }
  // The game must exist as soon as BuyItem returns, since no frame is stepped in between. A failed
  // cast is recorded and null returned, so callers assert on the result before using it.
  MiniGame_Sandwich* Buy(ItemCategory item) {
    TransactionManager::Instance->BuyItem(item);
    auto* food = dynamic_cast<MiniGame_Sandwich*>(launcher_->CreatedMiniGame());
    EXPECT_NE(food, nullptr);
    return food;
  }
  // The panel of the next layer once it has slid in.
  GameObject& SlidIn(const MiniGame_Sandwich& food) {
    // The extra tenth of a second gets past the end of the slide, so the drag starts from a panel
    // at rest. The index counts the layers already placed, which makes it the index of the next
    // panel too.
    Seconds(MiniGame_Sandwich::kSlideSeconds + 0.1f);
    GameObject* panel = food.Panel(static_cast<size_t>(food.currentIngredientIndex));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // The panel's first ingredient onto the table, then the settle.
  void PlaceLayer(const MiniGame_Sandwich& food, size_t choice = 0) {
    GameObject& panel = SlidIn(food);
    ASSERT_GT(panel.ChildCount(), choice);
    DragObject(*panel.Child(choice), Middle(*food.Owner().Find(MiniGame_Sandwich::kTable)));
    Seconds(MiniGame_Sandwich::kSettleSeconds + 0.1f);
  }
};

// The cost is the price expected to be taken, checked against both the coins and the amount named
// in the journal.
struct FoodCase {
  const char* language;
  ItemCategory item;
  const char* game;
  std::int32_t cost;
};

TEST_F(SandwichTest, EachFoodBuiltLayerByLayerAndEatenIsBought) {
  for (const FoodCase& c : {FoodCase{"en", ItemCategory::Market_Sandwich, "Town/MiniGames/Sandwich", 10},
                            FoodCase{"ar", ItemCategory::Market_IceCream, "Town/MiniGames/IceCream", 8},
                            FoodCase{"en", ItemCategory::Market_IceCream, "Town/MiniGames/IceCream", 8},
                            FoodCase{"ar", ItemCategory::Market_Sandwich, "Town/MiniGames/Sandwich", 10}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.game);
    Build(c.language);
    // Taken before buying, so the journal lines and objects of the whole purchase are measured
    // against it.
    const Town before = Now();
    MiniGame_Sandwich* food = Buy(c.item);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(&food->Owner(), Find(c.game));
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, food->gameType);
    const size_t layers = food->LayerCount();
    ASSERT_GE(layers, 3u);

    for (size_t k = 1; k <= layers; ++k) {
      EXPECT_FALSE(Shown(std::string(c.game) + "/" + MiniGame_Sandwich::kEat));
      // Alternates the choice: odd layers use the panel's second ingredient and even ones its
      // first, so both get placed.
      PlaceLayer(*food, k % 2);
      ASSERT_EQ(food->currentIngredientIndex, static_cast<int>(k));
      ASSERT_EQ(food->Food()->ChildCount(), k);
      const GameObject& layer = *food->Food()->Child(k - 1);
      // Up is negative here: with an offset of 20, the third layer would rest at -60.
      EXPECT_NEAR(layer.Transform().LocalPosition().y,
                  -food->sandwichIngredientsOffset * static_cast<float>(k), 0.5f)
          << "layer " << k << " rests " << k << " steps up";
      EXPECT_FALSE(layer.GetComponent<UIDragAndDropElement>()->IsDraggable());
      // The last layer is left out, because it finishes the food: the back button goes away and
      // the panels are hidden instead of staying dimmed.
      if (k < layers) {
        EXPECT_FLOAT_EQ(food->Panel(k - 1)->GetComponent<CanvasGroup>()->alpha, 0.5f)
            << "the used panel dims";
        EXPECT_TRUE(Shown(std::string(c.game) + "/" + MiniGame_Sandwich::kBack));
      }
    }
    EXPECT_FALSE(Shown(std::string(c.game) + "/" + MiniGame_Sandwich::kBack))
        << "no leaving once the food is done";
    EXPECT_EQ(food->Owner().Find(MiniGame_Sandwich::kTable)->GetComponent<Image>()->color,
              (Color{0.5f, 0.5f, 0.5f, 1}));
    // The eat button comes once the finished food has grown to one and a half times its size.
    Seconds(MiniGame_Sandwich::kGrowSeconds);
    ASSERT_TRUE(Shown(std::string(c.game) + "/" + MiniGame_Sandwich::kEat));
    for (size_t i = 0; i < layers; ++i) EXPECT_FALSE(food->Panel(i)->ActiveSelf()) << "panel " << i;
    EXPECT_FLOAT_EQ(food->Food()->Transform().localScale.x, 1.5f);
    EXPECT_EQ(game_->playerData.CurrentCoins(), kCoins) << "nothing is charged before eating";

    Tap(std::string(c.game) + "/" + MiniGame_Sandwich::kEat);
    Frames(1);
    EXPECT_EQ(Find(c.game), nullptr);
    EXPECT_EQ(game_->playerData.CurrentCoins(), kCoins - c.cost);
    const std::string paid = " with " + std::to_string(c.cost) + "LE.";
    EXPECT_NE(journal_->ActivityListData().back().find(paid), std::string::npos)
        << journal_->ActivityListData().back();
    EXPECT_NE(journal_->ActivityListData_Arabic().back().find("مقابل " + std::to_string(c.cost)),
              std::string::npos);
    // Compared field by field, since a purchase does change the coins and the journal; the
    // objects, the coin listeners and the mode must be back where they were.
    const Town after = Now();
    EXPECT_GT(after.english, before.english);
    EXPECT_EQ(after.english - before.english, after.arabic - before.arabic) << "each line in both languages";
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.coinListeners, before.coinListeners);
    EXPECT_EQ(after.mode, MiniGameType::Empty);
  }
}

TEST_F(SandwichTest, AnIngredientDroppedOffTheFoodFliesHomeAndChangesNothing) {
  Build("en");
  MiniGame_Sandwich* food = Buy(ItemCategory::Market_Sandwich);
  ASSERT_NE(food, nullptr);
  GameObject& panel = SlidIn(*food);
  GameObject& piece = *panel.Child(0);
  const Vec2 home = piece.Transform().WorldPosition();
  // A point away from the food. The second that follows leaves time for the flight home, and the
  // half-unit tolerance allows for rounding in the final place.
  DragObject(piece, {960, 200});
  Seconds(1);
  EXPECT_EQ(food->currentIngredientIndex, 0);
  EXPECT_EQ(food->Food()->ChildCount(), 0u);
  EXPECT_TRUE(piece.ActiveInHierarchy());
  EXPECT_NEAR(piece.Transform().WorldPosition().x, home.x, 0.5f);
  EXPECT_NEAR(piece.Transform().WorldPosition().y, home.y, 0.5f);
}

TEST_F(SandwichTest, FoodsLeftHalfWayLeaveTheTownAsItWas) {
  for (ItemCategory item : {ItemCategory::Market_Sandwich, ItemCategory::Market_IceCream}) {
    Build("en");
    const Town before = Now();
    MiniGame_Sandwich* food = Buy(item);
    ASSERT_NE(food, nullptr);
    // Copied now, because the name is needed for the path after the game and its owner are gone.
    const std::string game = food->Owner().Name();
    PlaceLayer(*food);
    // Two layers leave the food unfinished, as each has at least three, so the back button is
    // still there to tap.
    PlaceLayer(*food);
    Tap("Town/MiniGames/" + game + "/" + MiniGame_Sandwich::kBack);
    Frames(1);
    EXPECT_EQ(Find("Town/MiniGames/" + game), nullptr);
    EXPECT_TRUE(Now() == before) << game << ": record, journal, objects, listeners or mode changed";
    EXPECT_EQ(game_->playerData.CurrentCoins(), kCoins);
  }
}

TEST_F(SandwichTest, BackFromAFoodBoughtInTheMarketClosesTheMarket) {
  Build("en");
  UIPanelsManager& panels = *UIPanelsManager::Instance;
  panels.OpenPanel(BuildingType::Market);
  // Reports the arrival directly instead of waiting for a walk; the market's panel must be open
  // after it.
  panels.OnGirlReachedTheBuilding();
  ASSERT_NE(panels.CurrentOpenedPanel(), nullptr);
  // Taps the dialogue away, so that it does not stand in the way of the drag. The limit of 100
  // taps keeps a box that never closes from hanging the test.
  for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
  MiniGame_Sandwich* food = Buy(ItemCategory::Market_IceCream);
  ASSERT_NE(food, nullptr);
  PlaceLayer(*food);
  Tap("Town/MiniGames/IceCream/" + std::string(MiniGame_Sandwich::kBack));
  // Leaving has more to undo here than in the other tests: the market's panel closes along with
  // the game, and the day clock is running again.
  Seconds(1);
  EXPECT_EQ(Find("Town/MiniGames/IceCream"), nullptr);
  EXPECT_EQ(panels.CurrentOpenedPanel(), nullptr);
  EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  EXPECT_FALSE(TimeManager::Instance->stopTimer) << "the day clock runs again";
  EXPECT_EQ(game_->playerData.CurrentCoins(), kCoins);
}

}  // namespace
}  // namespace kt::test
