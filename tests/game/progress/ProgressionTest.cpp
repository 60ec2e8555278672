/*
 * Checks how the day and the time of day open buildings, shop goods, gifts and donation goals,
 * from the level arithmetic through the JSON tables to components in a running scene. The level
 * tests need no scene, and the table tests mostly load small files written to a temporary folder.
 * The scene tests call Start, which sets the record and adds a clock, six building buttons and a
 * tracker over the fixture's own tables; listeners are added before Frames starts the scene.
 * Button states are compared as strings with one character per button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/daycycle/TimeManager.h"
#include "game/progress/BuildingProgressionListener.h"
#include "game/progress/DonationProgressionListener.h"
#include "game/progress/GiftsShopProgressionListener.h"
#include "game/progress/MarketProgressionListener.h"
#include "game/progress/ProgressionLevel.h"
#include "game/progress/ProgressionTables.h"
#include "game/progress/ProgressionTracker.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kt {
namespace {

// The whole part of a level is its day and the rest a fraction of that day, and the moment itself
// does not count yet: 3.5 is not reached on day 3 at 0.5, is reached at 0.51 and stays reached on
// day 4. In the same way level 2 is reached on day 2 at 0.01 but not at 0.
TEST(ProgressionLevels, ADayFractionLevelCountsFromItsDayAndFraction) {
  struct Case {
    float level;
    int day;
    float fraction;
    bool reached;
  };
  const Case cases[] = {
      {3.5f, 3, 0.5f, false},   {3.5f, 3, 0.51f, true},  {3.5f, 4, 0, true}, {3.5f, 2, 0.99f, false},
      {2, 2, 0, false},         {2, 2, 0.01f, true},     {2, 5, 0, true},    {1, 1, 0, false},
      {0.25f, 0, 0.25f, false}, {0.25f, 0, 0.26f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressionLevel::Reached(c.level, c.day, c.fraction), c.reached)
        << c.level << " on day " << c.day << " at " << c.fraction;
  }
  struct Selection {
    std::vector<float> levels;
    int day;
    float fraction;
    int selected;
  };
  // The result is an index. On day 4 levels 1 and 3 have been reached and 5 has not, which gives
  // 1. On day 1 at 0 nothing is reached, yet index 0 is chosen; an empty list gives -1.
  const Selection selections[] = {
      {{1, 3, 5}, 4, 0.5f, 1}, {{1, 3, 5}, 1, 0, 0}, {{1, 3, 5}, 9, 0, 2},
      {{1, 3, 5}, 1, 0.1f, 0}, {{}, 4, 0, -1},
  };
  for (const Selection& s : selections) {
    EXPECT_EQ(ProgressionLevel::Selected(s.levels, s.day, s.fraction), s.selected) << "day " << s.day;
  }
}

class ProgressionTablesLoad : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(FileSystem::WriteAtomic(folder_.File(name), text));
  }
  test::TempFolder folder_;
  test::LogCapture log_;
  ProgressionTables tables_;
};

TEST_F(ProgressionTablesLoad, TheShippedTablesLoadWithoutAWarning) {
  tables_.Load(FileSystem::Join(std::getenv("KT_SOURCE_DIR"), "content/progression"));
  EXPECT_TRUE(log_.Entries().empty());
  EXPECT_EQ(tables_.market.size(), ProgressionTables::kMarketLevels);
  EXPECT_EQ(tables_.giftShop.size(), ProgressionTables::kGiftLevels);
  ASSERT_EQ(tables_.buildings.size(), 3u);
  EXPECT_EQ(tables_.buildings.back().buttons, ProgressionTables::kMaxBuildingButtons);
  EXPECT_GT(tables_.firstDonationTarget, 0);
}

TEST_F(ProgressionTablesLoad, ValuesThatCannotBeUsedAreClampedWithAWarningNamingTheFile) {
  // Two levels are given for a table of fixed size. The negative count becomes 0, and the missing
  // levels repeat the second, so index 8 has 4 inventory items.
  Write("market.json", R"({"levels": [{"targetLevels": 1, "edibleItems": -2, "inventoryItems": 2},
                                      {"targetLevels": 2, "edibleItems": 3, "inventoryItems": 4}]})");
  // There is no last level to repeat here, and the check below expects a level with 0 items
  // instead.
  Write("gift_shop.json", R"({"levels": []})");
  Write("buildings.json", R"({"levels": [{"day": 1, "buttons": 12}]})");
  Write("donation.json", R"({"firstTarget": 0, "levels": [{"targetLevels": 3, "targetDonation": -5}]})");
  // The template count limits the garbage: with 4 templates a level asking for 4 is cut to 3, and
  // -1 is raised to 0. Baskets have a maximum of their own, to which 9 is cut.
  Write("recycling.json",
        R"({"garbageTemplates": 4, "levels": [{"targetLevels": 1, "garbage": 4, "baskets": 9},
                                                               {"targetLevels": 2, "garbage": -1, "baskets": 1}]})");
  // The entry that is not a number becomes 0 instead of being dropped, so the level after it keeps
  // its place.
  Write("animals.json", R"({"targetLevels": [1, "soon", 3]})");
  tables_.Load(folder_.Path());

  // The market and the gift shop lock by the counts of a fixed level: the last one stands in.
  ASSERT_EQ(tables_.market.size(), ProgressionTables::kMarketLevels);
  EXPECT_EQ(tables_.market[0].edibleItems, 0);
  EXPECT_EQ(tables_.market[8].inventoryItems, 4);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("market.json")));
  ASSERT_EQ(tables_.giftShop.size(), ProgressionTables::kGiftLevels);
  EXPECT_EQ(tables_.giftShop[4].inventoryItems, 0);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("gift_shop.json")));
  EXPECT_EQ(tables_.buildings[0].buttons, ProgressionTables::kMaxBuildingButtons);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("buildings.json")));
  // A goal of 0 would finish a target with the first coin.
  EXPECT_EQ(tables_.firstDonationTarget, 1);
  EXPECT_EQ(tables_.donation[0].targetDonation, 1);
  // Every level leaves the recycling game at least one piece of rubbish.
  EXPECT_EQ(tables_.recycling[0].garbage, 3);
  EXPECT_EQ(tables_.recycling[0].baskets, ProgressionTables::kMaxBaskets);
  EXPECT_EQ(tables_.recycling[1].garbage, 0);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("recycling.json")));
  ASSERT_NE(tables_.TargetLevels("animals"), nullptr);
  EXPECT_EQ(*tables_.TargetLevels("animals"), (std::vector<float>{1, 0, 3}));
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("animals.json")));
  // No file was written for this name, and the answer is a null pointer, which callers have to
  // check for.
  EXPECT_EQ(tables_.TargetLevels("juice"), nullptr);
}

TEST_F(ProgressionTablesLoad, AMissingOrBrokenFileLeavesTablesTheGameCanRunOn) {
  // One file does not parse and the others are missing; both cases warn. The market still gets its
  // fixed number of levels and the donation target its default, but the buildings table stays
  // empty, so code using it must allow for no levels.
  Write("market.json", "{not json");
  tables_.Load(folder_.Path());
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("market.json")));
  EXPECT_TRUE(log_.Has(LogLevel::Warning, folder_.File("donation.json")));
  EXPECT_EQ(tables_.market.size(), ProgressionTables::kMarketLevels);
  EXPECT_EQ(tables_.firstDonationTarget, ProgressionTables::kFirstDonationTarget);
  EXPECT_TRUE(tables_.buildings.empty());
}

// A scene with the tracker over tables of the test's own, and the day clock.
class Progression : public test::ProgressFixture {
 protected:
  // Small tables that can be followed by hand. Buildings open two buttons from day 1 and four from
  // day 3. The market opens one food and one other item at level 1, two and one at level 2, and
  // three of each at level 9; the gift shop opens one gift, then three at level 9. The donation
  // goal is 40 until level 5 makes it 80.
  Progression() {
    tables_->buildings = {{1, 2}, {3, 4}};
    tables_->market = std::vector<LevelInventoryElements>(9, {9, 3, 3});
    tables_->market[0] = {1, 1, 1};
    tables_->market[1] = {2, 2, 1};
    tables_->giftShop = std::vector<LevelGiftsElements>(5, {9, 3});
    tables_->giftShop[0] = {1, 1};
    tables_->firstDonationTarget = 40;
    tables_->donation = {{5, 80}};
  }

  // Does not start the scene, so the tracker has its tables and path, and a test can add
  // listeners, before the first Frames call. Calling it again replaces the scene, and references
  // into the earlier one are then dead.
  void Start(const std::string& saveText) {
    SetRecord(saveText);
    NewScene();
    GameObject& root = scene_->Root();
    clock_ = &root.AddChild("TimeManager").AddComponent<TimeManager>();
    GameObject& buildings = root.AddChild("Buildings");
    for (int i = 0; i < 6; ++i) buildings.AddChild("B" + std::to_string(i)).AddComponent<Button>();
    GameObject& managers = root.AddChild("Managers");
    tracker_ = &managers.AddComponent<ProgressionTracker>();
    tracker_->tables = tables_;
    tracker_->buildingsPath = "Buildings";
  }

  // A shop button with its seven markers, all shown.
  static GameObject& ShopButton(GameObject& row, const std::string& name) {
    // The markers are addressed by child index, so their order matters and their names do not.
    GameObject& button = row.AddChild(name);
    button.AddComponent<Button>();
    for (int i = 0; i < 7; ++i) button.AddChild("Child" + std::to_string(i));
    return button;
  }
  static std::string Open(const std::vector<GameObject*>& buttons) {
    // Follows the order of the list, not of the siblings, so results stay comparable after the
    // listener has moved buttons.
    std::string states;
    for (const GameObject* b : buttons) states += b->GetComponent<Button>()->interactable ? 'o' : '-';
    return states;
  }
  static std::string Marker(const std::vector<GameObject*>& buttons, size_t child) {
    std::string states;
    // Reads the marker's own switch, whatever the state of the objects above it.
    for (const GameObject* b : buttons) states += b->Child(child)->ActiveSelf() ? 'x' : '.';
    return states;
  }
  static std::string Order(const GameObject& row) {
    std::string names;
    for (size_t i = 0; i < row.ChildCount(); ++i) names += row.Child(i)->Name();
    return names;
  }
  std::string Responding() const {
    // Reads whether the Button component is enabled, which is separate from interactable: the
    // first test below has the level table behind the one and the record's flags behind the other.
    std::string states;
    const GameObject* buildings = scene_->Root().Find("Buildings");
    for (size_t i = 0; i < buildings->ChildCount(); ++i)
      states += buildings->Child(i)->GetComponent<Button>()->Enabled() ? 'o' : '-';
    return states;
  }

  std::shared_ptr<ProgressionTables> tables_ = std::make_shared<ProgressionTables>();
  TimeManager* clock_ = nullptr;
  ProgressionTracker* tracker_ = nullptr;
};

TEST_F(Progression, TheBuildingButtonsRespondLevelByLevelAndNeverStopAgain) {
  Start(R"({"daysCount":2,"UnlockedBuilding":[true,true,true,false,false,false]})");
  scene_->Root().Find("Managers")->AddComponent<BuildingProgressionListener>().buildingsPath = "Buildings";
  Frames(1);
  // The highest level opens four, so the last two are left to their flags alone.
  EXPECT_EQ(Responding(), "oo--oo");
  EXPECT_EQ(tracker_->buildingsButtons.size(), 6u);
  EXPECT_FALSE(tracker_->buildingsButtons[3]->interactable) << "its flag is off";
  // Until now the day-1 level has held buttons 2 and 3 back. Day 3 brings the second level, which
  // opens four.
  clock_->ForceGoNextDay();
  Frames(2);
  EXPECT_EQ(record_.DaysCount(), 3);
  EXPECT_EQ(Responding(), "oooooo");
}

TEST_F(Progression, TheMarketOpensTheGoodsOfTheHighestLevelReachedAtTheFrontOfTheirRows) {
  Start(R"({"daysCount":1})");
  GameObject& panel = scene_->Root().AddChild("Market");
  auto& listener = panel.AddComponent<MarketProgressionListener>();
  GameObject& food = panel.AddChild("Food");
  GameObject& goods = panel.AddChild("Goods");
  std::vector<GameObject*> edible, other;
  for (const char* name : {"a", "b", "c", "d"}) edible.push_back(&ShopButton(food, name));
  for (const char* name : {"e", "f", "g", "h"}) other.push_back(&ShopButton(goods, name));
  Frames(1);
  struct Step {
    int day;
    float fraction;
    const char* edibleOpen;
    const char* goodsOpen;
    const char* foodOrder;
    const char* goodsOrder;
  };
  // On day 2 the level allows two foods: a goes to the front, then b, which turns abcd into bacd,
  // and c stays locked. On day 20 three are moved in each row, giving cbad and gfeh.
  const Step steps[] = {
      // The last of each row is beyond the lock level's counts, so it is never locked.
      {1, 0, "o--o", "o--o", "abcd", "efgh"},     // before the first level: level 0 all the same
      {2, 0.5f, "oo-o", "o--o", "bacd", "efgh"},  // opened in turn to the front: reverse order
      {20, 0, "oooo", "oooo", "cbad", "gfeh"},
  };
  for (const Step& s : steps) {
    listener.SetButtons(edible, other);
    // Locking has to come before ControlCategories; the other way round it would close the goods
    // just opened.
    listener.DeactivateAll();
    // The lock level's counts (three each) lock the first three of each row only.
    EXPECT_EQ(Open(edible), "---o") << s.day;
    listener.ControlCategories(s.day, s.fraction);
    EXPECT_EQ(Open(edible), s.edibleOpen) << s.day;
    EXPECT_EQ(Open(other), s.goodsOpen) << s.day;
    EXPECT_EQ(Order(food).substr(0, 4), std::string(s.foodOrder).substr(0, 4)) << s.day;
    EXPECT_EQ(Order(goods).substr(0, 4), std::string(s.goodsOrder).substr(0, 4)) << s.day;
    std::string locked;
    // Derives the expected markers from the open string: oo-o becomes ..x. and, with the last one
    // set below, ..xx.
    for (const char c : std::string(s.edibleOpen)) locked += c == 'o' ? '.' : 'x';
    locked.back() = 'x';  // never locked, so its marker stands as the layout left it
    EXPECT_EQ(Marker(edible, ShopProgressionListener::kLockedMarker), locked) << s.day;
    EXPECT_EQ(listener.index, -1);
    // Turns each name back into its place, a to 0 in one row and e to 0 in the other, so the next
    // step starts from abcd and efgh again.
    for (GameObject* b : edible) b->SetSiblingIndex(static_cast<size_t>(b->Name()[0] - 'a'));
    for (GameObject* b : other) b->SetSiblingIndex(static_cast<size_t>(b->Name()[0] - 'e'));
    Frames(1);
  }
  // A button left locked on a visit loses its further marker; one open every time keeps it.
  EXPECT_EQ(Marker(edible, ShopProgressionListener::kFurtherMarker), "x..x");
  EXPECT_EQ(Marker(other, ShopProgressionListener::kFurtherMarker), "x..x");
}

TEST_F(Progression, TheGiftShopOpensItsGiftsAndKeepsTheFurtherMarkers) {
  Start(R"({"daysCount":4})");
  GameObject& panel = scene_->Root().AddChild("GiftShop");
  auto& listener = panel.AddComponent<GiftsShopProgressionListener>();
  std::vector<GameObject*> gifts;
  for (const char* name : {"a", "b", "c", "d"}) gifts.push_back(&ShopButton(panel, name));
  Frames(1);
  listener.SetButtons({}, gifts);
  listener.DeactivateAll();
  // Day 1 at 0.5 is past the first level, which opens one gift; day 10 below is past level 9,
  // which opens three. d lies beyond the counts, so it stays open and keeps its locked marker as
  // built.
  listener.ControlCategories(1, 0.5f);
  EXPECT_EQ(Open(gifts), "o--o");
  // Unlike in the market, b and c keep this marker although they are left locked.
  EXPECT_EQ(Marker(gifts, ShopProgressionListener::kFurtherMarker), "xxxx");
  listener.ControlCategories(10, 0);
  EXPECT_EQ(Open(gifts), "oooo");
  EXPECT_EQ(Marker(gifts, ShopProgressionListener::kLockedMarker), "...x");
}

TEST_F(Progression, ShopButtonsDestroyedWhileTheListenerHoldsThemAreSkipped) {
  Start(R"({"daysCount":1})");
  GameObject& panel = scene_->Root().AddChild("Market");
  auto& listener = panel.AddComponent<MarketProgressionListener>();
  GameObject& gone = ShopButton(panel, "gone");
  GameObject& kept = ShopButton(panel, "kept");
  Frames(1);
  listener.SetButtons({&gone, &kept}, {});
  gone.Destroy();
  Frames(1);
  // The listener still holds the destroyed button here. This call locks the kept one too, so the
  // final check passes only if the new day's run got past the gap and opened it.
  listener.DeactivateAll();
  clock_->ForceGoNextDay();
  Frames(2);  // the new day runs the listener again
  EXPECT_TRUE(kept.GetComponent<Button>()->interactable);
}

TEST_F(Progression, TheCharityGoalIsTheFirstTargetUntilALevelIsReached) {
  struct Case {
    const char* record;
    int goal;
  };
  // Day 4 is before level 5, so the goal returns to 40 although the record says 80. On day 6 the
  // level is reached and 80 replaces the recorded 40.
  const Case cases[] = {
      {R"({"daysCount":1,"targetDonation":0})", 40},
      {R"({"daysCount":4,"targetDonation":80})", 40},
      {R"({"daysCount":6,"targetDonation":40})", 80},
  };
  for (const Case& c : cases) {
    Start(c.record);
    clock_->currentTime = 30;
    scene_->Root().AddChild("Charity").AddComponent<DonationProgressionListener>();
    Frames(1);
    EXPECT_EQ(record_.TargetDonation(), c.goal) << c.record;
  }
}

TEST_F(Progression, UnlockingOpensTheNextBuildingSavesAndStopsAtTheLastFlag) {
  // There are three flags for six buttons, and the flags set the limit. The second unlock below
  // finds nothing left, so it logs a warning, leaves the list at three and the index one past its
  // end.
  Start(R"({"UnlockedBuilding":[true,true,false]})");
  Frames(1);
  tracker_->UnlockNextBuilding();
  EXPECT_EQ(record_.UnlockedBuilding, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(tracker_->buildingsButtons[2]->interactable);
  // Read from the file and not from the record, which shows that unlocking has saved.
  const std::string saved = *FileSystem::ReadAll(record_.SavedFilePath());
  EXPECT_NE(saved.find(R"("UnlockedBuilding":[true,true,true])"), std::string::npos);
  tracker_->UnlockNextBuilding();
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "every building is open"));
  EXPECT_EQ(record_.UnlockedBuilding.size(), 3u);
  EXPECT_EQ(tracker_->currentOpenBuildingIndex, 3);
}

TEST_F(Progression, TheTutorialsEndOpensEveryBuildingOnceAndSaves) {
  Start(R"({"UnlockedBuilding":[true,true,false,false]})");
  Frames(1);
  tracker_->UnlockEveryBuilding();
  EXPECT_EQ(record_.UnlockedBuilding, (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(tracker_->buildingsButtons[3]->interactable);
  EXPECT_NE(FileSystem::ReadAll(record_.SavedFilePath())->find(R"("UnlockedBuilding":[true,true,true,true])"),
            std::string::npos);
  // Run again (a restart replays the block): nothing changes and nothing is reported.
  tracker_->UnlockEveryBuilding();
  // The index equals the number of flags, the same end state in which UnlockNextBuilding warns;
  // the repeated call here stays quiet.
  EXPECT_EQ(tracker_->currentOpenBuildingIndex, 4);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, "every building is open"));
}

// The wait is in the save file as soon as it starts, so a crash cannot lose the chapter.
TEST_F(Progression, TheFoodBankWaitIsSavedAtOnceAndGoesOnAfterARestart) {
  Start("{}");
  int due = 0;
  Subscription heard = tracker_->OnFoodBankStoryDue.Subscribe([&due] { ++due; });
  Frames(1);
  tracker_->DelayedFoodBankTutorial();
  // No frame is stepped between the call and this read, so the call itself has to write the timer.
  EXPECT_NE(FileSystem::ReadAll(record_.SavedFilePath())->find(R"("waitForFoodBankTimer":5)"),
            std::string::npos);
  Frames(120);
  // Two seconds of the wait have passed. The subscription is dropped before the old scene ends, so
  // nothing that scene does on its way out can count towards due.
  heard.Reset();
  // The crash: the record as the file holds it, in a new scene.
  Start(*FileSystem::ReadAll(record_.SavedFilePath()));
  heard = tracker_->OnFoodBankStoryDue.Subscribe([&due] { ++due; });
  Frames(1);
  EXPECT_TRUE(tracker_->isWaiting);
  // 302 frames are just over five seconds, enough even if the wait begins again from its full
  // length.
  Frames(60 * 5 + 2);
  EXPECT_EQ(due, 1);
  EXPECT_FALSE(tracker_->isWaiting);
}

}  // namespace
}  // namespace kt
