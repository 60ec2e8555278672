/*
 * Plays the recycling game through its two timed steps, collecting and then sorting, and checks
 * the result, the stars, the journal and the state of the town afterwards. A test runs Build, Open
 * and Start in that order, then Collect and Sort as far as it needs. Open sets recycling_, through
 * which the helpers reach the game's parts. That pointer leads into the launched game, so it must
 * not be used once the game has closed; the tests then look up kGame from the scene instead. Time
 * passes only as frames are stepped, which makes waits a matter of frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/Timer.h"
#include "game/minigames/recycling/FinalGabagePositionControl.h"
#include "game/minigames/recycling/GarbageCollecting.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/minigames/recycling/GarbageTypeController.h"
#include "game/minigames/recycling/RecyclingProgressionListener.h"
#include "game/progress/StarsManager.h"
#include "tests/game/minigames/TownFixture.h"
#include "tests/support/PointerTap.h"

namespace kt::test {
namespace {

// The shipped recycling booth's game in the shipped town, played as a child plays it: the start
// button, taps on the garbage that pops up, drags of the collected pieces into the bins.
class RecyclingTest : public ShippedTown {
 protected:
  static constexpr const char* kGame = "Town/MiniGames/Recycling";

  void Open() {
    // The mode is set before launching, and the cast below then confirms that the created game is
    // the recycling one.
    scene_->System<MiniGameMode>().gameType = MiniGameType::Garbage;
    ASSERT_TRUE(launcher_->LaunchMiniGame());
    recycling_ = dynamic_cast<GarbageCollecting*>(launcher_->CreatedMiniGame());
    ASSERT_NE(recycling_, nullptr);
  }
  GameObject& Part(const std::string& path) const {
    GameObject* part = recycling_->Owner().Find(path);
    // A fatal assertion needs a function returning void, so this one only records the failure. The
    // path must name an existing part, because a reference is returned.
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  bool PartShown(const std::string& path) const { return Part(path).ActiveInHierarchy(); }
  // The start button, then the count-down.
  void Start() {
    TapObject(Part(GarbageCollecting::kStart));
    // Slightly more than three seconds, to get past the count-down; the main part must be showing
    // by then.
    Seconds(3.1f);
    ASSERT_TRUE(PartShown(GarbageCollecting::kMain));
  }
  size_t Collected() const { return recycling_->GarbageCollected().size(); }
  // Taps the pieces as they pop up until `count` are collected, then waits for sorting.
  void Collect(size_t count) {
    // The count is a total and not an addition: with one piece already collected, Collect(3) takes
    // two more. The search gives up after 1200 frames, 20 seconds at 60 frames a second, so a game
    // that stops producing pieces fails the assertion instead of hanging.
    GameObject& area = Part(GarbageSpawner::kSpawnArea);
    for (int frame = 0; frame < 20 * 60 && Collected() < count; ++frame) {
      for (size_t i = 0; i < area.ChildCount() && Collected() < count; ++i) {
        // A collected piece turns inactive but can still be among the children, so it has to be
        // passed over.
        if (area.Child(i)->ActiveSelf() && !area.Child(i)->IsDestroyed()) TapObject(*area.Child(i));
      }
      Frames(1);
    }
    ASSERT_EQ(Collected(), count);
    for (int frame = 0; frame < 20 * 60 && !PartShown(GarbageCollecting::kStep2Timer); ++frame) Frames(1);
  }
  // Drags `count` of the collected pieces into the bin of their kind, or of the next kind.
  void Sort(size_t count, bool wrong = false) {
    // The pointers are copied out first, so the indexes below hold whatever the drops do to the
    // game's own list. The count must not exceed the number collected, or the index would wrap
    // below zero.
    std::vector<GameObject*> pieces;
    for (const auto& piece : recycling_->GarbageCollected()) pieces.push_back(piece.Get());
    static const std::vector<std::string> kinds = {"Plastic", "Paper", "Organic", "Glass", "Metal"};
    // The last copy lies on top of the pile.
    for (size_t i = 0; i < count; ++i) {
      // With seven pieces the drags take index 6, then 5, and so on down.
      GameObject* piece = pieces[pieces.size() - 1 - i];
      std::string bin = piece->Name();
      bin.erase(bin.find_last_not_of("0123456789") + 1);  // "Plastic2" goes into "Plastic"
      if (wrong) {
        for (size_t k = 0; k < kinds.size(); ++k) {
          if (kinds[k] == bin) bin = kinds[(k + 1) % kinds.size()];
        }
      }
      DragObject(*piece, Middle(Part(std::string(GarbageCollecting::kBins) + "/" + bin)));
      // Gives the drop time to play out before the next piece is picked up.
      Seconds(0.6f);
    }
  }
  std::string Reward() const {
    return recycling_->Owner().Find("EndPanel/Reward")->GetComponent<Label>()->Text();
  }
  float Community() const { return StarsManager::Instance->CommStars(); }

  GarbageCollecting* recycling_ = nullptr;
};

// The reward is the text on the end window, while stars is the gain over the value before the game
// and not a total. Winning and earning are separate: three pieces out of three win, yet add
// nothing.
struct PlayCase {
  const char* name;
  size_t collect;
  size_t sort;
  bool won;
  const char* reward;
  float stars;
};

TEST_F(RecyclingTest, APlayIsWonBySortingEveryPieceAndPaysByTheirCount) {
  // Five sorted pieces pay nothing and seven pay 1, so the first paying count lies above five. The
  // last case leaves one of seven pieces unsorted, which loses the game and the award with it.
  const std::vector<PlayCase> cases = {
      {"twelve sorted", 12, 12, true, "+1.5", 1.5f},
      {"seven sorted", 7, 7, true, "+1", 1},
      {"exactly five sorted: no award", 5, 5, true, "+0", 0},
      {"three sorted: an award of nothing", 3, 3, true, "+0", 0},
      {"seven collected, six sorted, time runs out", 7, 6, false, "+0", 0},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new town for each case, with the baselines read before the game opens, so that no gain or
    // journal line carries over from the case before.
    Build("en");
    const float stars = Community();
    const size_t lines = journal_->ActivityListData().size();
    Open();
    Start();
    Collect(c.collect);
    Sort(c.sort);
    // A won play ends with its last drop. Here a piece is left over, so the sorting time has to
    // run out before the end window comes.
    if (!c.won) Seconds(41);
    ASSERT_TRUE(PartShown("EndPanel"));
    EXPECT_EQ(PartShown("EndPanel/Win"), c.won);
    EXPECT_EQ(PartShown("EndPanel/Lose"), !c.won);
    EXPECT_EQ(Reward(), c.reward);
    EXPECT_FLOAT_EQ(Community() - stars, c.stars);
    EXPECT_FALSE(PartShown(GarbageCollecting::kStep2Timer)) << "the timer stops on the end window";
    // Each line is kept with its kind: three lines, six entries.
    ASSERT_EQ(journal_->ActivityListData().size(), lines + 6);
    EXPECT_EQ(journal_->ActivityListData().back(), "You Finished A Recycling Booth Activity.");
    EXPECT_EQ(journal_->ActivityListData_Arabic().back(), "لقد انهيت لعبة اعادة تدوير القمامة");
    EXPECT_EQ(game_->playerData.tutorialIndex >= 6, true) << "the story moved on";

    // The end window stays until its button; a timer that ran on would not pay again.
    recycling_->TimeIsUp();
    EXPECT_FLOAT_EQ(Community() - stars, c.stars);
    EXPECT_EQ(journal_->ActivityListData().size(), lines + 6);
    TapObject(Part("EndPanel/Continue"));
    // The game is looked for after a frame has passed, not straight after the tap.
    Frames(1);
    EXPECT_EQ(Find(kGame), nullptr);
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  }
}

TEST_F(RecyclingTest, NothingCollectedLosesAtTheEndOfTheFirstStep) {
  Build("ar");
  const float stars = Community();
  Open();
  Start();
  // Long enough for the collecting time to run out with no tap made. With nothing to sort the game
  // goes straight to the lost window, and the journal still gets its line.
  Seconds(16);
  ASSERT_TRUE(PartShown("EndPanel/Lose"));
  EXPECT_TRUE(PartShown("EndPanel/Lose/Arabic"));
  EXPECT_EQ(Reward(), "+0");
  EXPECT_FLOAT_EQ(Community(), stars);
  EXPECT_EQ(journal_->ActivityListData().back(), "You Finished A Recycling Booth Activity.");
}

TEST_F(RecyclingTest, WrongBinsMakeTheSortingTimeRunFasterAndAPieceIsCollectedOnce) {
  Build("en");
  Open();
  Start();
  GameObject& area = Part(GarbageSpawner::kSpawnArea);
  // Waits up to 600 frames, about ten seconds, for the first piece to pop up.
  for (int frame = 0; frame < 600 && area.ChildCount() == 0; ++frame) Frames(1);
  ASSERT_GT(area.ChildCount(), 0u);
  GameObject& piece = *area.Child(0);
  auto* controller = piece.GetComponent<GarbageTypeController>();
  TapObject(piece);
  // Called directly, because the first tap has hidden the piece. The count must stay at 1.
  controller->Register();  // a second tap on the same piece
  EXPECT_EQ(Collected(), 1u);
  EXPECT_FALSE(piece.ActiveSelf()) << "a collected piece vanishes at once";
  Collect(3);
  Sort(2, true);
  EXPECT_FLOAT_EQ(Part(GarbageCollecting::kStep2Timer).GetComponent<Timer>()->timerSpeed, 4);
  EXPECT_FALSE(PartShown("EndPanel"));
}

TEST_F(RecyclingTest, OnlyTheKindsProgressAllowsPopUp) {
  Build("en");
  Open();
  auto& spawner = *Part(GarbageCollecting::kSpawner).GetComponent<GarbageSpawner>();
  struct Case {
    int target;
    int spawnable;
  };
  // A target of 2 is taken as it is, while 0, -3 and 99 each give the full ten: a target that is
  // not positive or is too large means no limit.
  for (const Case c : {Case{0, 10}, Case{-3, 10}, Case{2, 2}, Case{99, 10}}) {
    SCOPED_TRACE(c.target);
    spawner.targetGarbageLengthBasedOnProgression = c.target;
    EXPECT_EQ(spawner.SpawnableCount(), c.spawnable);
  }
  // Set before the start, so the limit already holds for the first piece that pops up.
  spawner.targetGarbageLengthBasedOnProgression = 2;
  Start();
  GameObject& area = Part(GarbageSpawner::kSpawnArea);
  // Looks at the area before each of 600 steps and not just at the end, since pieces may come and
  // go in between.
  for (int frame = 0; frame < 600; ++frame) {
    for (size_t i = 0; i < area.ChildCount(); ++i) {
      const GarbageType kind = area.Child(i)->GetComponent<GarbageTypeController>()->garbageType;
      ASSERT_EQ(kind, GarbageType::blastic) << "the first two templates are plastic";
    }
    Frames(1);
  }
}

TEST_F(RecyclingTest, TheLevelReachedSetsThePiecesAndShowsABinForEveryKindThatPopsUp) {
  Build("en");
  Open();
  auto& listener = *recycling_->Owner().GetComponent<RecyclingProgressionListener>();
  auto& spawner = *Part(GarbageCollecting::kSpawner).GetComponent<GarbageSpawner>();
  struct Case {
    int day;
    float fraction;
    int pieces;
    std::string bins;  // shown ones, by their first letters
  };
  // The day alone does not decide: day 3 gives ten pieces at fraction 0 but four at 0.5, which
  // need just the first two bins. Day 5 at 0.5 gives six pieces and adds the third bin. The
  // letters follow the order of the bins under their parent.
  const std::vector<Case> cases = {
      {1, 0.5f, 10, "PPOGM"}, {3, 0, 10, "PPOGM"}, {3, 0.5f, 4, "PP"},
      {5, 0.5f, 6, "PPO"},    {9, 0, 10, "PPOGM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.fraction));
    // Called directly with the day and fraction, so no days have to be played to reach a level.
    listener.ControlCategories(c.day, c.fraction);
    EXPECT_EQ(spawner.SpawnableCount(), c.pieces);
    std::string shown;
    GameObject& bins = Part(GarbageCollecting::kBins);
    for (size_t i = 0; i < bins.ChildCount(); ++i) {
      if (bins.Child(i)->ActiveSelf()) shown += bins.Child(i)->Name()[0];
    }
    EXPECT_EQ(shown, c.bins);
  }
}

// The basket keeps the place it had when last shown: moved during a play, the game's end puts it
// back there before the game goes.
TEST_F(RecyclingTest, TheGamesEndPutsTheBasketBackWhereItWasLastShown) {
  Build("en");
  Open();
  Start();
  Collect(2);
  GameObject& basket = Part(GarbageCollecting::kBasket);
  ASSERT_TRUE(basket.ActiveInHierarchy());
  auto* control = basket.GetComponent<FinalGabagePositionControl>();
  ASSERT_NE(control, nullptr);
  const Vec2 first = basket.Transform().WorldPosition();
  EXPECT_EQ(control->pos, first);
  // Moved while hidden, because the basket takes its place at the moment it is shown. The first
  // place is thereby replaced by the second, 120 and 40 further on.
  basket.SetActive(false);
  basket.Transform().SetWorldPosition(first + Vec2{120, 40});
  const Vec2 second = basket.Transform().WorldPosition();
  basket.SetActive(true);
  Frames(1);
  EXPECT_EQ(control->pos, second) << "shown again, it takes its new place";
  // Moved while shown, so the remembered place stays the second one. Leaving has to undo this
  // shift of 300 and -200.
  basket.Transform().SetWorldPosition(second + Vec2{300, -200});
  TapMiddleOf(*scene_, Part(GarbageCollecting::kBack));
  // Read before the next frame is stepped, because the basket belongs to the game and goes with
  // it.
  const Vec2 back = basket.Transform().WorldPosition();
  EXPECT_NEAR(back.x, second.x, 0.01f);
  EXPECT_NEAR(back.y, second.y, 0.01f);
  Frames(1);
  EXPECT_EQ(Find(kGame), nullptr);
}

TEST_F(RecyclingTest, AGameLeftHalfWayLeavesTheTownAsItWas) {
  Build("en");
  TimeManager::SetStopped(true);              // as the booth's panel leaves it
  ASSERT_TRUE(game_->playerData.SaveData());  // with the clock's time of day, as every save
  // Taken after the clock is stopped and the record saved, so that neither counts as a change made
  // by the game.
  const Town before = Now();
  const float stars = Community();
  Open();
  Start();
  Collect(3);
  // One of three pieces is sorted, so the game is left in the middle of its second step, with
  // collected pieces still lying about.
  Sort(1);
  TapObject(Part(GarbageCollecting::kBack));
  Frames(1);
  EXPECT_EQ(Find(kGame), nullptr);
  EXPECT_TRUE(Now() == before) << "record, journal, objects, listeners or mode changed";
  EXPECT_FLOAT_EQ(Community(), stars);
}

TEST_F(RecyclingTest, ADayThatEndsDuringAGameRollsOverAfterIt) {
  Build("en");
  const int day = game_->playerData.DaysCount();
  TimeManager& clock = *TimeManager::Instance;
  clock.isHousesFinished = true;  // the first day's tutorial holds the day no more
  // One second short of the day's end. The count-down in Start alone outlasts that, so the day
  // runs out while the game is open.
  clock.currentTime = clock.maxDayTimeInSeconds - 1;
  Open();
  Start();
  Seconds(3);
  EXPECT_EQ(game_->playerData.DaysCount(), day) << "no new day while the game is played";
  TapObject(Part(GarbageCollecting::kBack));
  // The held-back day change comes within a second of leaving, and it comes once: the count rises
  // by exactly one.
  Seconds(1);
  EXPECT_EQ(game_->playerData.DaysCount(), day + 1);
}

}  // namespace
}  // namespace kt::test
