/*
 * Exercises the player record's operations without a scene: bars, coins, days, charity targets,
 * booth locks, the day clock and the reset to a new game. Coin changes stay in memory, while
 * ResetDay, a change of donation target and a booth lock also write the save file, which some
 * tests read back into a second record. Publisher and clock are attached from outside by pointer;
 * the two small classes here let a test see when the record uses them and when it has let go of
 * them. Records differ in their start: LoadDefaults fills one, while a bare PlayerData is blank.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerData.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

using A = ActionsCategories;

class CountingPublisher : public StatisticsPublisher {
 public:
  bool loggedIn = true;
  int published = 0;
  bool IsLoggedIn() const override { return loggedIn; }
  void SetStats() override { ++published; }
};

class FixedClock : public DayClockSource {
 public:
  float time = 0;
  float CurrentTime() const override { return time; }
};

class PlayerDataOperations : public test::RecordFixture {
 protected:
  void SetUp() override { LoadDefaults(record); }
  PlayerData record;
};

TEST_F(PlayerDataOperations, UpdatePlayerHealthAddsPerEntryClampsAndRaisesOnceAfterAll) {
  struct Case {
    std::vector<ItemActionAffection> entries;
    float joy, community, financial;
  };
  // Each entry is clamped to 0..100 before the next one is added, so order matters: -5 and then
  // 7.5 gives 7.5, not 2.5. Empty changes no bar, yet the event is still raised once.
  const std::vector<Case> cases = {
      {{{A::Joy, 10}, {A::Community_Engagement, 20}, {A::Financial_Awareness, 30}}, 10, 20, 30},
      {{{A::Empty, 50}}, 0, 0, 0},
      {{{A::Joy, 95}, {A::Joy, 10}}, 100, 0, 0},  // 95 + 10 stops at 100
      {{{A::Community_Engagement, 5}, {A::Community_Engagement, -10}}, 0, 0, 0},
      {{{A::Financial_Awareness, -5}, {A::Financial_Awareness, 7.5f}}, 0, 0, 7.5f},
      {{{A::Joy, 30}, {A::Empty, 30}, {A::Joy, -10}}, 20, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerData fresh;
    std::vector<std::tuple<float, float, float>> raised;
    auto subscription = fresh.OnUpdatePlayerHealthPercentage.Subscribe(
        [&](float joy, float community, float financial) { raised.emplace_back(joy, community, financial); });
    fresh.UpdatePlayerHealth(c.entries);
    EXPECT_EQ(raised, (std::vector<std::tuple<float, float, float>>{{c.joy, c.community, c.financial}}));
  }
}

TEST_F(PlayerDataOperations, ResetDayCountsTheDayPaysTheAllowanceClearsTheWeekAndTheQuestItemsThenSaves) {
  struct Case {
    std::int32_t before;
    bool barsCleared;
  };
  // The bars clear when the new day number is a multiple of 7: going from 6 to 7 and from 13 to 14
  // does it, going from 7 to 8 or from 1 to 2 does not.
  for (const Case c : {Case{6, true}, Case{7, false}, Case{13, true}, Case{1, false}}) {
    PlayerData fresh;
    LoadDefaults(fresh);
    FileSystem::Remove(fresh.SavedFilePath());
    fresh.ResetPlayerData();
    // A new game is on day 1, so c.before - 1 calls lead to the wanted day. The stars follow
    // afterwards, since passing day 7 on the way would clear them.
    for (std::int32_t day = 1; day < c.before; ++day) fresh.ResetDay();
    fresh.SavePlayerStars(3, 2, 1);
    fresh.CalculateAccumulativeJoyStars(3);
    fresh.PlayerInventory().AddItem(ItemCategory::Market_Book, true);
    fresh.PlayerInventory().AddItem(ItemCategory::Market_Chips, false);
    fresh.PlayerShelf().AddItem(ItemCategory::Market_Book, true);
    // The loop above may have saved too; removing that file means the data read at the end was
    // written by the one ResetDay under test.
    FileSystem::Remove(fresh.SavedFilePath());
    const std::int32_t coins = fresh.CurrentCoins();

    fresh.ResetDay();

    EXPECT_EQ(fresh.DaysCount(), c.before + 1);
    EXPECT_EQ(fresh.CurrentCoins(), coins + fresh.Allowance());
    EXPECT_EQ(fresh.JoyBar(), c.barsCleared ? 0 : 3) << "day " << c.before;
    EXPECT_EQ(fresh.CommunityEngagementBar(), c.barsCleared ? 0 : 2);
    EXPECT_EQ(fresh.FinancialAwarenessBar(), c.barsCleared ? 0 : 1);
    // The running total is kept apart from the weekly bar and survives its clearing.
    EXPECT_EQ(fresh.TotalJoyBar(), 3);
    EXPECT_EQ(fresh.PlayerInventory().GetItemsList(), (ItemsList{{ItemCategory::Market_Chips, 1}}));
    // The shelf keeps its Book although it was added with the same flag as the inventory's.
    EXPECT_EQ(fresh.PlayerShelf().GetItemsList(), (ItemsList{{ItemCategory::Market_Book, 1}}));
    PlayerData onDisk;
    onDisk.Activate();
    onDisk.LoadData();
    EXPECT_EQ(onDisk.DaysCount(), c.before + 1) << "the day and its allowance are saved together";
    EXPECT_EQ(onDisk.CurrentCoins(), coins + fresh.Allowance());
  }
}

TEST_F(PlayerDataOperations, UpdateTargetDonationIndexCyclesThroughTheTargets) {
  // Each row is the target after the call and then the three counters. The call raises the counter
  // of the target being left and moves on modulo the number given: from 0 it adds a tree and goes
  // to 1, and from 2 it adds a cooler and returns to 0.
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {1, 1, 0, 0}, {2, 1, 1, 0}, {0, 1, 1, 1}, {1, 2, 1, 1}};
  for (const auto& [target, trees, lights, coolers] : expected) {
    record.UpdateTargetDonationIndex(3);
    EXPECT_EQ(record.CurrentCharityTarget(), target);
    EXPECT_EQ(record.TreesIndex(), trees);
    EXPECT_EQ(record.LightPostsIndex(), lights);
    EXPECT_EQ(record.WaterCoolerIndex(), coolers);
  }
  EXPECT_TRUE(record.DoesFileExist());
}

TEST_F(PlayerDataOperations, UpdateTargetImageNamesTheCurrentTargetsPictureOrNothing) {
  GameObject holder;
  Image& trees = holder.AddComponent<Image>("charity/trees");
  Image& lights = holder.AddComponent<Image>("charity/lights");
  const std::vector<Image*> images = {&trees, &lights};
  EXPECT_EQ(record.UpdateTargetImage(images), "charity/trees");
  record.UpdateTargetDonationIndex(2);
  EXPECT_EQ(record.UpdateTargetImage(images), "charity/lights");

  // An index from a save file may name no image.
  test::LogCapture log;
  // Reading accepts 7 as it is; the lookup has just two images and answers with an empty name and
  // one warning.
  ASSERT_TRUE(record.ReadSaveText(R"({"currentCharityTarget":7})", "test"));
  EXPECT_EQ(record.UpdateTargetImage(images), "");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(PlayerDataOperations, BoothsLockUntilTheNextDayOnlyAfterTheirTutorialSteps) {
  struct Case {
    bool juice;
    std::int32_t tutorialIndex;
    std::int32_t waitDay;  // expected after locking on day 4
  };
  // The rows sit on either side of each threshold: the recycle booth locks from tutorial step 6,
  // the juice booth from step 10. Locking on day 4 stores 4 + 1 = 5.
  const std::vector<Case> cases = {{false, 5, -1}, {false, 6, 5}, {true, 9, -1}, {true, 10, 5}};
  for (const Case& c : cases) {
    PlayerData fresh;
    LoadDefaults(fresh);
    fresh.tutorialIndex = c.tutorialIndex;
    // Keys missing from the text keep their values, so the tutorial index set above survives this
    // read.
    ASSERT_TRUE(fresh.ReadSaveText(R"({"daysCount":4})", "test"));
    EXPECT_FALSE(c.juice ? fresh.IsJuicelock() : fresh.IsRecyclelock()) << "with the initial -1";

    c.juice ? fresh.LockJuiceBooth() : fresh.LockReycleBooth();
    EXPECT_EQ(c.juice ? fresh.WaitDayForJuiceShop() : fresh.WaitDayForRecycleBoth(), c.waitDay);
    if (c.waitDay != -1) {
      // The lock is on disk at once: a game killed after opening the booth finds it closed.
      PlayerData reread;
      LoadDefaults(reread);
      ASSERT_TRUE(reread.ReadSaveText(ReadFile(SavePath()), "test"));
      EXPECT_EQ(c.juice ? reread.WaitDayForJuiceShop() : reread.WaitDayForRecycleBoth(), c.waitDay);
    }
    // A booth counts as locked while the day is before the stored one: 4 < 5 is locked, and
    // ResetDay makes it 5, which opens it.
    EXPECT_EQ(c.juice ? fresh.IsJuicelock() : fresh.IsRecyclelock(), c.waitDay == 5) << "on day 4";
    fresh.ResetDay();
    EXPECT_FALSE(c.juice ? fresh.IsJuicelock() : fresh.IsRecyclelock()) << "from day 5";
  }
}

TEST_F(PlayerDataOperations, CoinsRaiseTheirEventAndStatisticsArePublishedOnlyWhenSignedIn) {
  CountingPublisher publisher;
  record.SetStatisticsPublisher(&publisher);
  std::vector<std::int32_t> coins;
  auto subscription =
      record.OnUpdatePlayerCoins.Subscribe([&](std::int32_t value) { coins.push_back(value); });

  record.UpdatePlayerCoins(-15);
  record.UpdatePlayerDonationCoins(5);
  record.UpdateMarketSpentCoins(10);
  record.CalculateAccumulativeJoyStars(1);
  record.CalculateAccumulativeCommStars(1);
  record.CalculateAccumulativeFinStars(0.5f);
  record.ResetDay();
  // Seven calls, seven publications: ResetDay counts once although it changes both the day and the
  // coins.
  EXPECT_EQ(publisher.published, 7);
  record.UpdateSavingsCoins(5);
  record.UpdatePlayerHealth({{A::Joy, 5}});
  EXPECT_EQ(publisher.published, 7) << "savings and bars are not statistics that publish";

  publisher.loggedIn = false;
  record.UpdatePlayerCoins(100);
  EXPECT_EQ(publisher.published, 7);
  // The day brought its allowance of 50, heard of only when the new day is shown.
  EXPECT_EQ(record.CurrentCoins(), 195) << "the change itself happens signed out too";

  record.ClearStatisticsPublisher(&publisher);
  // Signed in again, so a count still at 7 shows that the record has let go of the publisher.
  publisher.loggedIn = true;
  record.UpdatePlayerCoins(1);
  EXPECT_EQ(publisher.published, 7);
  // 60 - 15 = 45; the allowance makes it 95 without an event; then 100 and 1 more give 195 and
  // 196.
  EXPECT_EQ(coins, (std::vector<std::int32_t>{45, 195, 196}));
}

TEST_F(PlayerDataOperations, SumsStopAtTheIntegerLimitsInsteadOfWrapping) {
  // The coins are just 47 below the largest value, so adding 100 has to stop there.
  ASSERT_TRUE(record.ReadSaveText(R"({"currentCoins":2147483600,"daysCount":2147483647})", "test"));
  record.UpdatePlayerCoins(100);
  EXPECT_EQ(record.CurrentCoins(), std::numeric_limits<std::int32_t>::max());
  // The first call takes the largest value to -1, and the second would go below the smallest, so
  // it stops there.
  record.UpdatePlayerCoins(std::numeric_limits<std::int32_t>::min());
  record.UpdatePlayerCoins(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(record.CurrentCoins(), std::numeric_limits<std::int32_t>::min());
  record.ResetDay();
  EXPECT_EQ(record.DaysCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(PlayerDataOperations, ProgressDonationReportsReachingTheTarget) {
  record.SetTargetDonation(80);
  EXPECT_FALSE(record.UpdateProgressDonation(50));
  // 50 + 30 equals the target of 80 exactly, and that counts as reached.
  EXPECT_TRUE(record.UpdateProgressDonation(30));
  record.ResetPogressDonation();
  EXPECT_EQ(record.ProgressDonation(), 0);
}

TEST_F(PlayerDataOperations, SavingCopiesTheDayClockOnlyWhileOneIsAttached) {
  record.CurrentTime = 12.5f;
  record.SaveData();
  EXPECT_EQ(record.CurrentTime, 12.5f) << "no clock outside the game scene";

  FixedClock clock;
  clock.time = 30;
  // The record stores a pointer, so a clock must be detached before it goes away; ClearDayClock
  // does it further down.
  record.SetDayClock(&clock);
  record.SaveData();
  EXPECT_EQ(record.CurrentTime, 30);

  FixedClock stale;
  record.ClearDayClock(&stale);
  clock.time = 40;
  record.SaveData();
  EXPECT_EQ(record.CurrentTime, 40) << "only the attached clock detaches itself";

  record.ClearDayClock(&clock);
  clock.time = 50;
  record.SaveData();
  EXPECT_EQ(record.CurrentTime, 40);
}

TEST_F(PlayerDataOperations, ANewGameForgetsTheOldGamesClock) {
  FixedClock clock;
  clock.time = 90;
  record.SetDayClock(&clock);
  // Reset also detaches the clock; otherwise the save below would copy 90 into the new game.
  record.ResetPlayerData();
  record.SaveData();  // the save at the end of the old scene
  EXPECT_EQ(record.CurrentTime, 0);
}

TEST_F(PlayerDataOperations, ResetPlayerDataStartsANewGameAndDeletesTheFileWithoutWriting) {
  // Values away from those of a new game make a field that the reset passes over show up;
  // maxHealth, allowance and firstQuiz are meant to stay.
  ASSERT_TRUE(record.ReadSaveText(
      R"({"playerName":"Sara","maxHealth":80,"currentCoins":7,"savingsCoins":9,"currentDonatedCoins":3,)"
      R"("marketSpentCoins":4,"daysCount":9,"wishedItem":8,"joyBar":2,"totalJoyBar":5,"allowance":70,)"
      R"("savingItemInfo":{"ItemCategory":12,"CurrentSavingAmount":50,"TargetSavingAmount":200,)"
      R"("isCurrentlySaving":true,"isTargetMidReward":true,"isTargetFirstTimeReward":true},)"
      R"("headIndex":2,"genderType":1,"firstTimePlay":false,"targetDonation":80,"progressDonation":20,)"
      R"("currentCharityTarget":2,"treesIndex":3,"firstQuiz":true,)"
      R"("UnlockedBuilding":[true,true,true,false,false,false,false,false,false,false,false],)"
      R"("UnlockedCommunityService":[true,true,true],"currentStoryEvent":9,"tutorialIndex":14,)"
      R"("CurrentTime":60,"waitForFoodBankTimer":3,"waitDayForRecycleBoth":10,"waitDayForJuiceShop":10,)"
      R"("isArabic":false})",
      "test"));
  record.PlayerInventory().AddItem(ItemCategory::Market_Book, false);
  record.PlayerShelf().AddItem(ItemCategory::Market_Book, true);
  record.PlayerDonatedItems().AddItem(ItemCategory::Market_Book, false);
  record.PlayerGalleryItems().AddItem(ItemCategory::Market_Book, false);
  record.SaveData();
  ASSERT_TRUE(record.DoesFileExist());

  record.ResetPlayerData();

  EXPECT_FALSE(record.DoesFileExist());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
  EXPECT_EQ(record.PlayerName(), "zu");
  EXPECT_EQ(record.CurrentCoins(), 60);
  EXPECT_EQ(record.DaysCount(), 1);
  EXPECT_EQ(record.WishedItem(), ItemCategory::None);
  EXPECT_EQ(record.SavingsCoins() + record.CurrentDonatedCoins() + record.MarketSpentCoins(), 0);
  EXPECT_EQ(record.JoyBar() + record.TotalJoyBar(), 0);
  EXPECT_TRUE(record.isArabic);
  EXPECT_TRUE(record.FirstTimePlay());
  EXPECT_EQ(record.GenderType(), GenderType::Boy);
  EXPECT_EQ(record.HeadIndex(), 0);
  EXPECT_TRUE(record.PlayerInventory().GetItemsList().empty());
  EXPECT_TRUE(record.PlayerShelf().GetItemsList().empty());
  EXPECT_TRUE(record.PlayerDonatedItems().GetItemsList().empty());
  EXPECT_TRUE(record.PlayerGalleryItems().GetItemsList().empty());
  EXPECT_EQ(record.SavingItemInfo(), (SavingInfo{ItemCategory::None, 0, 200, false, false, false}));
  EXPECT_EQ(record.CurrentCharityTarget() + record.TreesIndex(), 0);
  EXPECT_EQ(record.TargetDonation(), 0) << "no charity progress carries over into a new game";
  EXPECT_EQ(record.ProgressDonation(), 0);
  // The list keeps its 11 places and just the first stays open.
  EXPECT_EQ(record.UnlockedBuilding,
            (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(record.UnlockedCommunityService, (std::vector<bool>{false, false, false}))
      << "the food bank closes too; the story opens it again";
  EXPECT_EQ(record.currentStoryEvent, StoryEventType::GameStart);
  EXPECT_EQ(record.tutorialIndex, 0);
  EXPECT_EQ(record.CurrentTime, 0);
  EXPECT_EQ(record.waitForFoodBankTimer, 0);
  EXPECT_EQ(record.WaitDayForRecycleBoth(), -1);
  EXPECT_EQ(record.WaitDayForJuiceShop(), -1);
  // Kept as they were.
  EXPECT_EQ(record.PlayerMaxProgress(), 80);
  EXPECT_EQ(record.Allowance(), 70);
  EXPECT_TRUE(record.firstQuiz);
}

TEST(PlayerDataBlank, ResetGivesABlankRecordItsFirstBuilding) {
  PlayerData blank;
  blank.ResetPlayerData();
  // The list is as long as the first building needs: one place here, against the 11 kept when the
  // record already had them.
  EXPECT_EQ(blank.UnlockedBuilding, std::vector<bool>{true});
}

}  // namespace
}  // namespace kt
