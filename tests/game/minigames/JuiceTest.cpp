/*
 * Plays the juice shop from opening its panel to leaving it, and checks what the game does to
 * coins, joy, journal, story event and panel. Build must come first: it puts the wanted coins and
 * day into the record, opens the panel and keeps a pointer to the game that the launcher made. The
 * tests then drag fruits with IntoBlender, tap controls by path and read the results from the
 * scene tree and the player record. Once the game is left its object is gone from the tree, so the
 * checks after that go through the record, journal and panels, not juice_.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/city/BuildingType.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/StoryEventType.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/juice/IngredientElement.h"
#include "game/minigames/juice/MiniGame_Juice.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

// The shipped juice shop in the shipped town, reached as a child reaches it: its panel plays the
// game; fruits are dragged into the blender, then ready and drink, or back.
class JuiceTest : public ShippedTown {
 protected:
  static constexpr const char* kGame = "Town/MiniGames/Juice";

  // This overload hides the base Build, so the base one is called by its qualified name. The
  // record is set up before the panel opens, so the fruits and prices are shown for the coins and
  // day of the test.
  void Build(const std::string& language, std::int32_t coins, std::int32_t day = 1) {
    ShippedTown::Build(language);
    PlayerData& record = game_->playerData;
    // UpdatePlayerCoins takes a change, not a total, so the difference is passed: a record holding
    // 100 that should hold 40 gets -60.
    record.UpdatePlayerCoins(coins - record.CurrentCoins());
    // The day is set by editing the record's own save text and reading it back, which leaves the
    // other saved values as they were.
    auto text = nlohmann::json::parse(record.SaveText());
    text["daysCount"] = day;
    ASSERT_TRUE(record.ReadSaveText(text.dump(), "test"));
    // Set after the text is read back, so that the reload cannot replace it.
    record.currentStoryEvent = StoryEventType::JuiceDone;
    ASSERT_TRUE(record.SaveData());
    UIPanelsManager& panels = *UIPanelsManager::Instance;
    panels.OpenPanel(BuildingType::JuiceShop);
    panels.OnGirlReachedTheBuilding();
    // The launcher is asked only after the arrival call, and the cast also proves that the panel
    // started this game and not another.
    juice_ = dynamic_cast<MiniGame_Juice*>(launcher_->CreatedMiniGame());
    ASSERT_NE(juice_, nullptr);
    ASSERT_EQ(&juice_->Owner(), Find(kGame));
    // Waits a little past kSlideSeconds so that drags and stored home positions do not start from
    // a fruit or blender still on the move.
    Seconds(MiniGame_Juice::kSlideSeconds + 0.1f);
  }
  std::string Part(const std::string& path) const { return std::string(kGame) + "/" + path; }
  GameObject& Fruit(const std::string& name) const { return *Find(Part("Panels/Fruits/" + name)); }
  void IntoBlender(const std::string& name) {
    DragObject(Fruit(name), Middle(*Find(Part(MiniGame_Juice::kBlender))));
    // Gives the drop time to finish before fill, colour or position is read. A test that must see
    // the moment of the drop calls DragObject itself.
    Seconds(0.6f);
  }
  Image& BlenderJuice() const { return *Find(Part(MiniGame_Juice::kBlenderJuice))->GetComponent<Image>(); }
  Image& CupJuice() const { return *Find(Part(MiniGame_Juice::kCupJuice))->GetComponent<Image>(); }
  // Works after the fruit has gone into the blender too, because Find also returns inactive
  // objects.
  Color ColorOf(const std::string& name) const {
    return Fruit(name).GetComponent<IngredientElement>()->JuiceColor;
  }
  std::int32_t Coins() const { return game_->playerData.CurrentCoins(); }

  MiniGame_Juice* juice_ = nullptr;
};

// One blend: the fruits go in by list order, and score is the exact label text, half a star a
// fruit, so three fruits give "+1.5".
struct JuiceCase {
  const char* language;
  std::vector<std::string> fruits;
  const char* score;
};

// Follows one drink through blending, pouring and drinking. Coins go at each drop, but joy changes
// only at the drink: with three fruits, coins run 40, 35, 30, 25 and joy then rises by 1.5.
TEST_F(JuiceTest, JuiceOfOneTwoOrThreeFruitsIsPaidFruitByFruitAndDrunkForHalfAStarEach) {
  for (const JuiceCase& c :
       {JuiceCase{"en", {"orange"}, "+0.5"}, JuiceCase{"ar", {"apple", "strawberry"}, "+1"},
        JuiceCase{"en", {"banana", "orange", "apple"}, "+1.5"}}) {
    SCOPED_TRACE(c.language + std::string(" ") + c.score);
    Build(c.language, 40);
    const Town before = Now();
    const float joy = game_->playerData.JoyBar();
    EXPECT_FALSE(Shown(Part(MiniGame_Juice::kReady))) << "nothing to blend yet";
    const auto n = static_cast<std::int32_t>(c.fruits.size());
    for (std::int32_t i = 0; i < n; ++i) {
      const std::string& fruit = c.fruits[static_cast<size_t>(i)];
      IntoBlender(fruit);
      EXPECT_EQ(Coins(), 40 - 5 * (i + 1));
      EXPECT_FALSE(Fruit(fruit).ActiveSelf());
      EXPECT_TRUE(Shown(Part(MiniGame_Juice::kReady)));
      Color expected = ColorOf(fruit);
      // The juice is drawn with the fruit's colour but 0.2 less alpha, in the blender and in the
      // cup.
      expected.a -= 0.2f;
      EXPECT_EQ(BlenderJuice().color, expected) << "the juice takes the last fruit's colour";
      EXPECT_EQ(CupJuice().color, expected);
      // The picture's fill stops at 1: three fruits would give 1.05, so the expected values are
      // 0.35, 0.70 and 1.
      EXPECT_NEAR(BlenderJuice().fillAmount, std::min(1.0f, 0.35f * static_cast<float>(i + 1)), 0.01f);
    }
    // The game's own sum is not capped as the picture is, so after three fruits it holds 1.05.
    EXPECT_NEAR(juice_->currentIngredientFillAmount, 0.35f * static_cast<float>(n), 1e-4f);
    EXPECT_EQ(Shown(Part(MiniGame_Juice::kBlocker)), n == 3) << "three fruits fill it";

    Tap(Part(MiniGame_Juice::kReady));
    EXPECT_EQ(Find(Part(MiniGame_Juice::kScore))->GetComponent<Label>()->Text(), c.score);
    EXPECT_FALSE(Shown(Part(MiniGame_Juice::kReady)));
    EXPECT_FALSE(Shown(Part(MiniGame_Juice::kHint)));
    // The blender gives way to the cup only once the pour is over, so the checks below wait past
    // kPourSeconds.
    Seconds(MiniGame_Juice::kPourSeconds + 0.1f);
    EXPECT_FALSE(Shown(Part(MiniGame_Juice::kBlender)));
    EXPECT_TRUE(Shown(Part(MiniGame_Juice::kCup)));
    EXPECT_FALSE(Shown(Part("Panels/Fruits")));
    EXPECT_FALSE(Shown(Part(MiniGame_Juice::kBack)));
    ASSERT_TRUE(Shown(Part(MiniGame_Juice::kDrink)));
    EXPECT_FLOAT_EQ(game_->playerData.JoyBar(), joy) << "the stars come with the drink";

    Tap(Part(MiniGame_Juice::kDrink));
    Frames(2);
    EXPECT_EQ(Find(kGame), nullptr);
    EXPECT_FLOAT_EQ(game_->playerData.JoyBar(), joy + 0.5f * static_cast<float>(n));
    EXPECT_EQ(Coins(), 40 - 5 * n);
    // Compared as numbers because the expected event is simply the enum value after JuiceDone.
    EXPECT_EQ(static_cast<int>(game_->playerData.currentStoryEvent),
              static_cast<int>(StoryEventType::JuiceDone) + 1)
        << "the story moved past the juice";
    ASSERT_FALSE(journal_->ActivityListData().empty());
    // The texts are matched exactly, including the space at the end.
    EXPECT_EQ(journal_->ActivityListData().back(), "You Finished Juice Mini game ");
    EXPECT_EQ(journal_->ActivityListData_Arabic().back(), "لقد انهيت لعبة العصير ");
    // Both journals must grow by the same number of lines, so an entry written in one language
    // alone fails here.
    EXPECT_EQ(Now().english - before.english, Now().arabic - before.arabic);
    EXPECT_EQ(UIPanelsManager::Instance->CurrentOpenedPanel(), nullptr) << "the shop closes with its game";
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
    EXPECT_FALSE(TimeManager::Instance->stopTimer);
  }
}

// Two fruits at 5 coins take 12 down to 2, which is less than the third one costs. The banana must
// show its lock, stay on the shelf and leave both coins and fruit count unchanged.
TEST_F(JuiceTest, AChildWithTooFewCoinsCannotPutAFruitIn) {
  Build("en", 12);
  IntoBlender("orange");
  IntoBlender("apple");
  ASSERT_EQ(Coins(), 2);
  Frames(1);
  EXPECT_TRUE(Shown(Part("Panels/Fruits/banana/NoCoins"))) << "a fruit the child cannot pay for shows it";
  // Taken before the drag, so the check below can tell that the fruit came back to its own place.
  const Vec2 home = Fruit("banana").Transform().WorldPosition();
  IntoBlender("banana");
  EXPECT_EQ(Coins(), 2);
  EXPECT_FLOAT_EQ(juice_->currentIngredientCount, 2);
  EXPECT_TRUE(Fruit("banana").ActiveSelf());
  EXPECT_NEAR(Fruit("banana").Transform().WorldPosition().x, home.x, 0.5f);
}

// Turns off the lock by hand, flag, sign and drag block alike, so the fruit can really be dropped
// into the blender. The refusal must then come from the drop itself: paying 5 out of 3 coins would
// leave -2.
TEST_F(JuiceTest, AFruitOfferedFreeOfTheCoinLockIsStillRefusedWithoutTheCoins) {
  Build("en", 3);
  auto& orange = *Fruit("orange").GetComponent<UIDragAndDropElement>();
  orange.isBoughtableItem = false;
  Find(Part("Panels/Fruits/orange/NoCoins"))->SetActive(false);
  orange.SetDraggable(true);
  const Vec2 home = Fruit("orange").Transform().WorldPosition();
  IntoBlender("orange");
  EXPECT_EQ(Coins(), 3) << "never below zero";
  EXPECT_FLOAT_EQ(juice_->currentIngredientCount, 0);
  EXPECT_FALSE(Shown(Part(MiniGame_Juice::kReady)));
  EXPECT_TRUE(Fruit("orange").ActiveSelf());
  EXPECT_NEAR(Fruit("orange").Transform().WorldPosition().x, home.x, 0.5f);
  EXPECT_NEAR(Fruit("orange").Transform().WorldPosition().y, home.y, 0.5f);
}

// Fruits are paid for when they go in and are not refunded: 40 - 2 * 5 = 30. Joy, story event and
// journal move only when the juice is drunk, so leaving early must not touch them.
TEST_F(JuiceTest, BackAfterTwoFruitsKeepsThemPaidAndGivesNothing) {
  Build("en", 40);
  const float joy = game_->playerData.JoyBar();
  const size_t lines = journal_->ActivityListData().size();
  IntoBlender("orange");
  IntoBlender("apple");
  Tap(Part(MiniGame_Juice::kBack));
  Frames(2);
  EXPECT_EQ(Find(kGame), nullptr);
  EXPECT_EQ(Coins(), 30);
  EXPECT_FLOAT_EQ(game_->playerData.JoyBar(), joy);
  EXPECT_EQ(game_->playerData.currentStoryEvent, StoryEventType::JuiceDone);
  EXPECT_EQ(journal_->ActivityListData().size(), lines);
  EXPECT_EQ(UIPanelsManager::Instance->CurrentOpenedPanel(), nullptr);
}

// The fruits answer as sorted pieces do: a fruit into the blender makes it pulse, a fruit dropped
// beside it flies back to its shelf unpaid.
TEST_F(JuiceTest, AFruitInTheBlenderPulsesItAndOneDroppedBesideFliesBack) {
  Build("en", 40);
  GameObject& blender = *Find(Part(MiniGame_Juice::kBlender));
  const Vec2 home = Fruit("apple").Transform().WorldPosition();
  // The drop point lies outside the blender, and the second after it covers the flight home.
  DragObject(Fruit("apple"), {960, 120});
  Seconds(1);
  EXPECT_FLOAT_EQ(blender.Transform().localScale.x, 1);
  EXPECT_NEAR(Fruit("apple").Transform().WorldPosition().x, home.x, 0.5f);
  EXPECT_EQ(Coins(), 40);
  // Dragged without IntoBlender, since its wait could outlast the pulse that the next check has to
  // catch.
  DragObject(Fruit("orange"), Middle(blender));
  EXPECT_GT(blender.Transform().localScale.x, 1) << "the blender pulses";
  EXPECT_EQ(Coins(), 35);
  Seconds(1);
  EXPECT_FLOAT_EQ(blender.Transform().localScale.x, 1);
}

// A fruit named in neither list is not checked for that day, as with apple on day 4.
struct LevelCase {
  std::int32_t day;
  std::vector<std::string> offered;
  std::vector<std::string> hidden;
};

// The town is rebuilt for each day. Mango is hidden on day 1 and offered by day 4, grapes are
// hidden on day 4 and offered by day 6; the days between are not pinned down.
TEST_F(JuiceTest, FruitsOpenDayByDay) {
  for (const LevelCase& c :
       {LevelCase{1, {"orange", "apple", "banana", "strawberry"}, {"mango", "grapes"}},
        LevelCase{4, {"orange", "mango"}, {"grapes"}}, LevelCase{6, {"strawberry", "mango", "grapes"}, {}}}) {
    SCOPED_TRACE(c.day);
    Build("en", 40, c.day);
    for (const std::string& fruit : c.offered) EXPECT_TRUE(Fruit(fruit).ActiveInHierarchy()) << fruit;
    for (const std::string& fruit : c.hidden) EXPECT_FALSE(Fruit(fruit).ActiveInHierarchy()) << fruit;
  }
}

}  // namespace
}  // namespace kt::test
