/*
 * Tests the day clock: how time advances, when a finished day may roll over, and how the time of
 * day travels through the save. A typical test fills the record, makes a scene with Town, runs
 * frames and reads the clock, the last tick and the number of resets. The record carries the day,
 * the tutorial step and the time between scenes, so tests that loop remove the save and end the
 * scene between rounds. The clock picks up the saved time in its first frame, so settings meant
 * for that frame are made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "game/core/ContentReferences.h"
#include "game/core/GameManager.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "tests/game/daycycle/DayCycleFixture.h"

namespace kt {
namespace {

// Runs an action at its own first frame.
class OnFirstFrameDo : public Component {
 public:
  explicit OnFirstFrameDo(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void OnFirstFrame() override { action_(); }

 private:
  std::function<void()> action_;
};

// Both subscriptions are made before a frame has run, so a rollover in the very first frame is
// counted. Town does not clear the counters; a test that calls it repeatedly sets resetCount back
// itself.
class DayClock : public test::DayCycleFixture {
 protected:
  // The clock of a fresh scene, subscribed to by the test before the scene starts.
  TimeManager& Town(bool housesFinished = false) {
    NewScene();
    TimeManager& clock = AddClock(housesFinished);
    resets_ = clock.OnDayReset.Subscribe([this] { ++resetCount; });
    ticks_ = clock.TickEvent.Subscribe([this](float ratio) { lastTick = ratio; });
    return clock;
  }

  int resetCount = 0;
  float lastTick = -1;
  Subscription resets_;
  Subscription ticks_;
};

TEST_F(DayClock, TheGateHoldsTheTutorialDaysAndEveryDayWhileSomethingIsOpen) {
  struct Case {
    int day;
    int tutorialIndex;
    bool housesFinished;
    MiniGameType mode;
    bool rollsOver;
  };
  // The rows probe both sides of each limit. Days 2, 7 and 10 are held at steps 5, 14 and 15 and
  // released at the steps just before and after; day 3 is held at 10 and released at 11, day 6
  // held at 13 and released at 14. Day 1 depends on the houses flag. An open panel or mini-game
  // holds even a day that could otherwise go.
  const Case cases[] = {
      {1, 0, false, MiniGameType::Empty, false},   {1, 0, true, MiniGameType::Empty, true},
      {1, 0, true, MiniGameType::Panels, false},   {2, 5, true, MiniGameType::Empty, false},
      {2, 4, false, MiniGameType::Empty, true},    {2, 6, false, MiniGameType::Empty, true},
      {3, 0, false, MiniGameType::Empty, false},   {3, 10, false, MiniGameType::Empty, false},
      {3, 11, false, MiniGameType::Empty, true},   {3, 12, false, MiniGameType::Empty, true},
      {4, 0, false, MiniGameType::Empty, true},    {4, 0, false, MiniGameType::Panels, false},
      {4, 0, false, MiniGameType::Juice, false},   {4, 0, false, MiniGameType::Animal, false},
      {5, 5, false, MiniGameType::Empty, true},    {6, 13, false, MiniGameType::Empty, false},
      {6, 14, false, MiniGameType::Empty, true},   {7, 14, false, MiniGameType::Empty, false},
      {7, 13, false, MiniGameType::Empty, true},   {7, 15, false, MiniGameType::Empty, true},
      {8, 0, false, MiniGameType::Empty, true},    {9, 0, false, MiniGameType::Empty, true},
      {10, 15, false, MiniGameType::Empty, false}, {10, 16, false, MiniGameType::Empty, true},
      {10, 14, false, MiniGameType::Empty, true},  {11, 15, false, MiniGameType::Empty, true},
      {30, 0, false, MiniGameType::Empty, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a record saved at the very end of the day.
    FileSystem::Remove(SavePath());
    SetRecord(R"({"daysCount":)" + std::to_string(c.day) + R"(,"tutorialIndex":)" +
              std::to_string(c.tutorialIndex) + R"(,"CurrentTime":120})");
    resetCount = 0;
    TimeManager& clock = Town(c.housesFinished);
    Mode() = c.mode;
    // Three frames show that a day rolls over once and not again. The first frame resets the time
    // and then adds its own 1/60 s, so three frames leave 0.05 s on the clock.
    Frames(3);
    const std::string where = "day " + std::to_string(c.day) + ", tutorial " +
                              std::to_string(c.tutorialIndex) + (c.housesFinished ? ", houses done" : "") +
                              ", mode " + std::string(EnumName(c.mode));
    EXPECT_EQ(resetCount, c.rollsOver ? 1 : 0) << where;
    EXPECT_EQ(record_.DaysCount(), c.rollsOver ? c.day + 1 : c.day) << where;
    if (c.rollsOver) {
      EXPECT_NEAR(clock.currentTime, 3 * kFrame, 1e-4) << where << ": the new day began in the first frame";
    } else {
      EXPECT_EQ(clock.currentTime, 120) << where;
      EXPECT_EQ(lastTick, 1) << where;
    }
    EndScene();
  }
}

TEST_F(DayClock, AFreeDayRollsOverInTheFrameAfterItsEnd) {
  SetRecord(R"({"daysCount":4,"CurrentTime":0})");
  TimeManager& clock = Town();
  std::vector<float> ticks;
  auto all = clock.TickEvent.Subscribe([&](float ratio) { ticks.push_back(ratio); });
  int endFrame = -1;
  // The bound of 7300 is 100 frames more than a full day of 120 * 60 = 7200, so a clock that never
  // rolls over ends the loop and fails the next assertion.
  for (int frame = 0; frame < 7300 && resetCount == 0; ++frame) {
    Frames(1);
    // Comparing with exactly 1 works because the clock stops at the day's length and does not run
    // past it. The index counts from 0, hence the + 1 below.
    if (endFrame < 0 && lastTick == 1) endFrame = frame;
  }
  ASSERT_EQ(resetCount, 1);
  ASSERT_GE(endFrame, 0);
  EXPECT_NEAR(endFrame + 1, 7200, 2) << "a day is 120 s of 1/60 s frames";
  // Frames 0 to endFrame give endFrame + 1 ticks and the rollover frame gives one more. So the
  // last three entries are the frame before the end, the end itself and the start of the new day.
  ASSERT_EQ(ticks.size(), static_cast<size_t>(endFrame + 2));
  EXPECT_LT(ticks[ticks.size() - 3], 1) << "1.0 only from the frame the end is reached";
  EXPECT_EQ(ticks[ticks.size() - 2], 1);
  EXPECT_NEAR(ticks.back(), kFrame / 120, 1e-6) << "the frame of the rollover starts the new day";
  // The last tick is left out, since it falls back to the start of the new day.
  for (size_t i = 1; i + 1 < ticks.size(); ++i) ASSERT_GE(ticks[i], ticks[i - 1]) << "frame " << i;
  EXPECT_EQ(record_.DaysCount(), 5);
}

// Each case is held by a different condition and let go by changing just that condition. The clock
// checks again in each frame, so a single frame after the release is enough for the rollover.
TEST_F(DayClock, AHeldDayWaitsAtItsEndUntilItIsLetGo) {
  struct Case {
    const char* name;
    const char* record;
    MiniGameType mode;
    std::function<void(TimeManager&)> letGo;
  };
  const Case cases[] = {
      {"the houses tutorial ends", R"({"daysCount":1,"tutorialIndex":0})", MiniGameType::Empty,
       [](TimeManager& clock) { clock.FinishedHouses(); }},
      {"the story moves past step 10", R"({"daysCount":3,"tutorialIndex":10})", MiniGameType::Empty,
       [this](TimeManager&) { record_.tutorialIndex = 11; }},
      {"the building panel closes", R"({"daysCount":4,"tutorialIndex":0})", MiniGameType::Panels,
       [this](TimeManager&) { Mode() = MiniGameType::Empty; }},
  };
  for (const Case& c : cases) {
    FileSystem::Remove(SavePath());
    SetRecord(c.record);
    record_.CurrentTime = 110;
    resetCount = 0;
    TimeManager& clock = Town();
    Mode() = c.mode;
    Frames(60 * 10 + 600);  // ten seconds to the end, then ten more of waiting
    EXPECT_EQ(resetCount, 0) << c.name;
    EXPECT_EQ(clock.currentTime, 120) << c.name;
    EXPECT_EQ(lastTick, 1) << c.name;
    const int day = record_.DaysCount();
    c.letGo(clock);
    Frames(1);
    EXPECT_EQ(resetCount, 1) << c.name;
    EXPECT_EQ(record_.DaysCount(), day + 1) << c.name;
    EXPECT_NEAR(lastTick, kFrame / 120, 1e-6) << c.name;
    EndScene();
  }
}

// ResetDayTime keeps the end-of-day check, so halfway through the day it does nothing, and the one
// frame that ran stays on the clock.
TEST_F(DayClock, ResetDayTimeBeforeTheEndOfTheDayChangesNothing) {
  SetRecord(R"({"daysCount":4,"CurrentTime":60})");
  TimeManager& clock = Town();
  Frames(1);
  clock.ResetDayTime();
  EXPECT_EQ(resetCount, 0);
  EXPECT_NEAR(clock.currentTime, 60 + kFrame, 1e-4);
}

// Four obstacles at once: the day is only 30 s old, the houses are unfinished, a panel is open and
// the clock is stopped. No frame follows the call, so the time is exactly 0.
TEST_F(DayClock, ForceGoNextDaySkipsEveryCheck) {
  SetRecord(R"({"daysCount":1,"CurrentTime":30})");
  TimeManager& clock = Town();
  Mode() = MiniGameType::Panels;
  clock.stopTimer = true;
  Frames(1);
  clock.ForceGoNextDay();
  EXPECT_EQ(resetCount, 1);
  EXPECT_EQ(clock.currentTime, 0);
  EXPECT_EQ(record_.DaysCount(), 2);
  EXPECT_EQ(record_.CurrentTime, 0) << "the record's daily reset saves the new day's time";
}

TEST_F(DayClock, StopTimerHaltsTheClockButTheTicksGoOn) {
  SetRecord(R"({"daysCount":4,"CurrentTime":60})");
  TimeManager& clock = Town();
  clock.stopTimer = true;
  // Set to a value the clock does not send, so the 0.5 below, 60 of 120 s, must come from a tick
  // raised while the clock was halted.
  lastTick = -1;
  Frames(600);
  EXPECT_EQ(clock.currentTime, 60);
  EXPECT_EQ(lastTick, 0.5f);
  clock.stopTimer = false;
  Frames(60);
  EXPECT_NEAR(clock.currentTime, 61, 1e-3);
}

TEST_F(DayClock, AHaltedClockAtTheEndOfTheDayStillRollsOver) {
  // The new-day fade halts the clock; a day that is over rolls over all the same.
  SetRecord(R"({"daysCount":4,"CurrentTime":120})");
  TimeManager& clock = Town();
  clock.stopTimer = true;
  Frames(1);
  EXPECT_EQ(resetCount, 1);
  // Exactly 0, where a running clock would show 1/60 s: the rollover happens, but a halted clock
  // adds no time to the new day.
  EXPECT_EQ(clock.currentTime, 0);
}

TEST_F(DayClock, ASavedWaitingDayResumesAtItsEndAndWaitsAgain) {
  SetRecord(R"({"daysCount":1,"CurrentTime":100})");
  Town();
  // The end comes 20 s in; the other 10 s are spent waiting there.
  Frames(60 * 30);
  EXPECT_EQ(resetCount, 0);
  EndScene();  // the game manager saves at the end of the scene

  PlayerData reloaded;
  reloaded.Activate();
  reloaded.LoadData();
  EXPECT_EQ(reloaded.CurrentTime, 120);
  EXPECT_EQ(reloaded.DaysCount(), 1);

  // Cleared in memory, so the 120 found in the next scene can only have come from the save file.
  record_.CurrentTime = 0;
  TimeManager& clock = Town();  // the new scene's game manager loads the saved record
  Frames(1);
  EXPECT_EQ(clock.currentTime, 120);
  Frames(600);
  EXPECT_EQ(resetCount, 0);
  EXPECT_EQ(lastTick, 1);
  clock.FinishedHouses();
  Frames(1);
  EXPECT_EQ(resetCount, 1);
  EXPECT_EQ(record_.DaysCount(), 2);
}

TEST_F(DayClock, EverySaveCarriesTheTimeOfDayAndNothingAfterTheClockIsGone) {
  SetRecord(R"({"daysCount":4,"CurrentTime":10})");
  Town();
  Frames(60 * 20);
  // The saving itself brings the time into the record: 10 s at the start plus 20 s of frames is
  // 30. Ending the scene 5 s later does the same with 35.
  ASSERT_TRUE(record_.SaveData());
  EXPECT_NEAR(record_.CurrentTime, 30, 1e-3);
  Frames(60 * 5);
  EndScene();
  EXPECT_NEAR(record_.CurrentTime, 35, 1e-3) << "the final save of the scene keeps the time of day";

  // A listener left behind by the clock would overwrite this 7 during the save.
  record_.CurrentTime = 7;
  ASSERT_TRUE(record_.SaveData());
  EXPECT_EQ(record_.CurrentTime, 7) << "a clock that has gone no longer reaches the record";
}

TEST_F(DayClock, ASavedTimeOutsideTheDayResumesWithinIt) {
  struct Case {
    float saved;
    float resumed;
  };
  for (const Case c : {Case{500, 120}, Case{-5, 0}, Case{45.5f, 45.5f}}) {
    FileSystem::Remove(SavePath());
    SetRecord(R"({"daysCount":1})");  // a held day, so the end of the day stays in view
    record_.CurrentTime = c.saved;
    TimeManager& clock = Town();
    // Halted, so the first frame shows the resumed time without 1/60 s added to it. That allows an
    // exact comparison, and the warning is expected only where the saved value had to be changed.
    clock.stopTimer = true;
    log_.Clear();
    Frames(1);
    EXPECT_EQ(clock.currentTime, c.resumed) << c.saved;
    EXPECT_EQ(log_.Has(LogLevel::Warning, "saved time of day"), c.saved != c.resumed) << c.saved;
    EndScene();
  }
}

TEST_F(DayClock, TheRecordCountsTheNewDayBeforeLaterListenersHearOfIt) {
  SetRecord(R"({"daysCount":4,"CurrentTime":120})");
  TimeManager& clock = Town();
  int dayHeard = 0;
  Subscription fade;
  // This listener joins in the same frame in which the day rolls over, so it hears the reset only
  // if first-frame hooks run before the clock's check. It must already read day 5: the record's
  // own listener has to come earlier.
  scene_->Root().AddChild("DayFade").AddComponent<OnFirstFrameDo>(
      [&] { fade = clock.OnDayReset.Subscribe([&] { dayHeard = record_.DaysCount(); }); });
  Frames(1);
  EXPECT_EQ(dayHeard, 5);
}

// The first clock stays the Instance and the second takes its whole object with it. Two working
// clocks could each end day 4 and leave the record at 6.
TEST_F(DayClock, ASecondClockRemovesItselfAndTheDayPassesOnce) {
  SetRecord(R"({"daysCount":4,"CurrentTime":120})");
  TimeManager& first = Town();
  scene_->Root().AddChild("TimeManager2").AddComponent<TimeManager>();
  Frames(2);
  EXPECT_EQ(TimeManager::Instance, &first);
  EXPECT_EQ(scene_->Find("TimeManager2"), nullptr);
  EXPECT_EQ(record_.DaysCount(), 5);
}

TEST_F(DayClock, WithoutAGameManagerTheClockRunsAndLeavesTheRecordAlone) {
  SetRecord(R"({"daysCount":1,"CurrentTime":100})");
  // Made directly instead of through NewScene, so there is no game manager to hook the record to
  // the reset. The clock is given the record by hand and starts at 100, which puts one rollover
  // within the 21 s.
  scene_ = std::make_unique<Scene>();
  TimeManager& clock = AddClock(true);
  clock.playerData = &record_;
  int resets = 0;
  auto counting = clock.OnDayReset.Subscribe([&] { ++resets; });
  Frames(60 * 21);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(record_.DaysCount(), 1) << "the record's reset is added only in the game scene";

  EndScene();
  scene_ = std::make_unique<Scene>();
  TimeManager& alone = AddClock();
  log_.Clear();
  // A full day and one second more. The houses flag is false, which would hold day 1 if there were
  // a record to read the day from; the time under 2 s shows that the clock rolled over.
  Frames(60 * 121);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no player record"));
  EXPECT_LT(alone.currentTime, 2) << "without a record no tutorial holds the day";
}

TEST_F(DayClock, ADayThatCannotPassGetsTheUsualLength) {
  // Zero, a negative length and NAN would all spoil the ratio of time to length. The clock
  // replaces them in its first frame with 120, and the last check shows that the ratio is finite.
  for (const float length : {0.0f, -3.0f, NAN}) {
    NewScene();
    TimeManager& clock = AddClock();
    clock.maxDayTimeInSeconds = length;
    log_.Clear();
    Frames(1);
    EXPECT_EQ(clock.MaxDayTimeInSeconds(), 120) << length;
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "cannot pass")) << length;
    EXPECT_TRUE(std::isfinite(clock.currentTime / clock.MaxDayTimeInSeconds()));
    EndScene();
  }
}

TEST_F(DayClock, TheStoryLetsTheFirstDayGoAndSkipsDays) {
  SetRecord(R"({"daysCount":1,"CurrentTime":120})");
  TimeManager& clock = Town();
  auto& story = scene_->Root().AddChild("Story").AddComponent<Flowchart>();
  LayoutLoader layouts;
  ContentReferences references;
  // The operations go into the story's own registry before its script is loaded, so the call lines
  // in the blocks find FinishedHouses and ForceGoNextDay.
  Registrations daycycle{layouts, story.Operations(), references, record_};
  RegisterDaycycle(daycycle);
  ASSERT_TRUE(story.Load({{"test.story",
                           "block HousesDone\n  call FinishedHouses\nend\n"
                           "block Skip\n  call ForceGoNextDay\nend\n"}}));
  Frames(60);
  ASSERT_EQ(resetCount, 0);
  story.RunBlock("HousesDone");
  Frames(2);
  EXPECT_TRUE(clock.isHousesFinished);
  EXPECT_EQ(resetCount, 1);
  EXPECT_EQ(record_.DaysCount(), 2);
  // The new day has barely begun, so only the forced step can move it on to day 3.
  story.RunBlock("Skip");
  Frames(1);
  EXPECT_EQ(resetCount, 2);
  EXPECT_EQ(record_.DaysCount(), 3);

  EndScene();
  // The story went with its scene, so a new registry is filled here. Invoking the operation with
  // no clock left must log a warning and nothing worse.
  OperationRegistry operations;
  LayoutLoader otherLayouts;
  Registrations withoutScene{otherLayouts, operations, references, record_};
  RegisterDaycycle(withoutScene);
  const OperationRegistry::Operation* skip = operations.Find("ForceGoNextDay");
  ASSERT_NE(skip, nullptr);
  OperationRegistry::Invoke(*skip, {});
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "no day clock"));
}

}  // namespace
}  // namespace kt
