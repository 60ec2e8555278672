/*
 * Steps a scene without a window and checks in which frame scheduled actions run. Actions come
 * from Mark(), which notes a label and the frame number in a shared list, so a test reads as
 * scheduling, running some frames and comparing that list. Single waits, sequences, owners,
 * cancelling and throwing actions are covered. The expected numbers count 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using test::Journal;

// Headless frames; records the frame in which something happened.
class SchedulerTest : public testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(Scene::kFixedStep);
  }
  // The frame number is read when the action runs, not when it is made, which gives entries such
  // as "half@30".
  std::function<void()> Mark(const std::string& what) {
    return [this, what] { happened.push_back(what + "@" + std::to_string(scene.FrameCount())); };
  }

  Journal journal;  // outlives the scene, whose closing the probes still note
  Scene scene;
  Scheduler& scheduler = scene.System<Scheduler>();
  std::vector<std::string> happened;
};

TEST_F(SchedulerTest, WaitEndsInTheFrameItsTimeIsUp) {
  scheduler.After(2, Mark("two seconds"));
  scheduler.After(0, Mark("no wait"));
  scheduler.After(-3, Mark("negative"));
  // Two seconds are 120 frames, so 119 stop just short of them. Zero and negative waits both end
  // in the first frame.
  Frames(119);
  EXPECT_EQ(happened, (std::vector<std::string>{"no wait@1", "negative@1"}));
  Frames(1);
  EXPECT_EQ(happened.back(), "two seconds@120");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, WaitMadeDuringAFrameCountsFromThen) {
  test::Probe& probe = scene.Root().AddChild("A").AddComponent<test::Probe>(journal);
  Frames(10);
  // The hook fires in frame 11 and removes itself to schedule only once; half a second is 30
  // frames, and 11 + 30 = 41.
  probe.on["update"] = [&] {
    probe.on.erase("update");
    scheduler.After(0.5f, Mark("half"));
  };
  Frames(40);
  EXPECT_EQ(happened, (std::vector<std::string>{"half@41"}));
}

TEST_F(SchedulerTest, SequenceRunsItsStepsOnSchedule) {
  bool ready = false;
  scheduler.Run(Sequence()
                    .Do(Mark("start"))
                    .Wait(0.5f)
                    .Do(Mark("half"))
                    .Wait(1)
                    .Do(Mark("one and a half"))
                    .WaitUntil([&] { return ready; })
                    .Do(Mark("ready"))
                    .Wait(0.25f)
                    .Do(Mark("quarter later")));
  // Waits add up from the start of the sequence: 0.5 s is frame 30 and 1.5 s is frame 90. From
  // there the sequence is held by the condition.
  Frames(100);
  EXPECT_EQ(happened, (std::vector<std::string>{"start@1", "half@30", "one and a half@90"}));
  // The condition is next seen true in frame 101, and the following 0.25 s, or 15 frames, counts
  // from there: 101 + 15 = 116.
  ready = true;
  Frames(20);
  EXPECT_EQ(happened, (std::vector<std::string>{"start@1", "half@30", "one and a half@90", "ready@101",
                                                "quarter later@116"}));
}

TEST_F(SchedulerTest, DiesSilentlyWithItsOwnerButNotWhenItIsInactive) {
  GameObject& quiz = scene.Root().AddChild("Quiz");
  GameObject& hidden = scene.Root().AddChild("Hidden");
  scheduler.After(quiz, 1, Mark("quiz"));
  // Destroys its own owner in frame 30, so neither this sequence's next step nor the timer due in
  // frame 60 may run.
  scheduler.Run(quiz, Sequence().Wait(0.5f).Do([&] { quiz.Destroy(); }).Do(Mark("after destroy")));
  scheduler.After(hidden, 1, Mark("hidden"));
  hidden.SetActive(false);
  Frames(90);
  EXPECT_EQ(happened, (std::vector<std::string>{"hidden@60"}));
  EXPECT_EQ(scheduler.After(hidden, 1, Mark("x")) != 0, true);
  hidden.Destroy();
  // An id of 0 means nothing was scheduled. Destroy() has this effect at once, without a frame in
  // between.
  EXPECT_EQ(scheduler.After(hidden, 1, Mark("on a destroyed owner")), 0);
  Frames(90);
  EXPECT_EQ(happened.size(), 1u);
}

TEST_F(SchedulerTest, CancelByIdAndByOwner) {
  GameObject& spawner = scene.Root().AddChild("Spawner");
  const Scheduler::Id one = scheduler.After(1, Mark("one"));
  scheduler.After(spawner, 1, Mark("spawner a"));
  scheduler.Run(spawner, Sequence().Wait(2).Do(Mark("spawner b")));
  const Scheduler::Id kept = scheduler.After(1, Mark("kept"));
  EXPECT_TRUE(scheduler.IsPending(one));
  EXPECT_TRUE(scheduler.Cancel(one));
  EXPECT_FALSE(scheduler.Cancel(one));
  EXPECT_FALSE(scheduler.Cancel(0));
  EXPECT_FALSE(scheduler.IsPending(one));
  scheduler.Cancel(spawner);
  // Long enough to pass frames 60 and 120, when the spawner's two cancelled entries would have
  // run.
  Frames(150);
  EXPECT_EQ(happened, (std::vector<std::string>{"kept@60"}));
  EXPECT_FALSE(scheduler.IsPending(kept));
}

TEST_F(SchedulerTest, ActionsMayScheduleAndCancel) {
  Scheduler::Id victim = 0;
  Scheduler::Id self = 0;
  scheduler.After(0.5f, [&] {
    Mark("first")();
    scheduler.After(0.5f, Mark("chained"));
    scheduler.Cancel(victim);
  });
  victim = scheduler.After(0.5f, Mark("victim"));  // due in the same frame, after the first
  // The action captures self by reference because the id is known only once Run() returns; the
  // step comes due 30 frames later, when self is set.
  self =
      scheduler.Run(Sequence().Wait(0.5f).Do([&] { scheduler.Cancel(self); }).Do(Mark("after self cancel")));
  Frames(61);
  EXPECT_EQ(happened, (std::vector<std::string>{"first@30", "chained@60"}));
}

TEST_F(SchedulerTest, ThrowingActionIsLoggedAndTheSequenceGoesOn) {
  test::LogCapture log;
  // The throw comes in frame 1 and 0.1 s is 6 frames, so the failed step neither ends the sequence
  // nor delays it.
  scheduler.Run(Sequence().Do([] { throw std::runtime_error("broken step"); }).Wait(0.1f).Do(Mark("next")));
  Frames(10);
  EXPECT_EQ(happened, (std::vector<std::string>{"next@6"})) << "waits count from the start of the sequence";
  EXPECT_TRUE(log.Has(LogLevel::Error, "broken step"));
}

}  // namespace
}  // namespace kt
