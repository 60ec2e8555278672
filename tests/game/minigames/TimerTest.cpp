/*
 * Drives the countdown timer frame by frame in a small scene of its own and checks its label, its
 * dial and the moment it ends its game. Build lays out the game, the timer and a stopped day
 * clock, Frames advances the scene, and the probe on the parent object notes each end. The tests
 * reckon with 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/ITimedGame.h"
#include "game/minigames/Timer.h"

namespace kt::test {
namespace {

// A game that notes the frame its timer ended it in.
struct TimedGameProbe : Component, ITimedGame {
  std::vector<long> endedAt;
  void TimeIsUp() override { endedAt.push_back(GetScene()->FrameCount()); }
};

// A timer with its dial and label inside a game, in a scene whose day clock is stopped.
class TimerTest : public ::testing::Test {
 protected:
  // Both times are set before the scene starts, since the label must show the full time before any
  // frame has run. A negative start gives a lead-in.
  void Build(float start, float endTime) {
    scene_ = std::make_unique<Scene>();
    GameObject& game = scene_->Root().AddChild("Game");
    probe_ = &game.AddComponent<TimedGameProbe>();
    GameObject& holder = game.AddChild("Timer");
    dial_ = &holder.AddChild("Dial").AddChild("Fill").AddComponent<Image>();
    dial_->fillMethod = FillMethod::Radial360;
    label_ = &holder.AddChild("Seconds").AddComponent<Label>("--");
    timer_ = &holder.AddComponent<Timer>();
    timer_->mainTimer = start;
    timer_->endTime = endTime;
    clock_ = &scene_->Root().AddChild("Clock").AddComponent<TimeManager>();
    scene_->Start();
    clock_->stopTimer = true;  // a panel is open: the game's timer still runs
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Step(Scene::kFixedStep);
  }
  // Frames until the game is ended, at most limit.
  int FramesToEnd(int limit) {
    // The result counts from 1, so 1 means the very next frame. It is -1 when the limit passes
    // without an end, which fails the comparisons made with it.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (!probe_->endedAt.empty()) return frame;
    }
    return -1;
  }

  std::unique_ptr<Scene> scene_;
  TimedGameProbe* probe_ = nullptr;
  Image* dial_ = nullptr;
  Label* label_ = nullptr;
  Timer* timer_ = nullptr;
  TimeManager* clock_ = nullptr;
};

TEST_F(TimerTest, TheLabelCountsWholeSecondsDownAndTheGameEndsRightAfterTheTime) {
  Build(0, 60);
  EXPECT_EQ(label_->Text(), "60") << "before the first frame";
  struct Mark {
    int frames;  // since the last mark
    const char* label;
    float fill;
  };
  // The label drops the fraction of the seconds left: after 1 frame 59.98 s are left and it reads
  // "59". The marks add up to 30, 3000 and 3570 frames, so 59.5, 10 and 0.5 s are left; the last
  // reads "0" although the game still runs.
  const std::vector<Mark> marks = {
      {1, "59", 1 - 1 / 3600.0f},
      {29, "59", 1 - 0.5f / 60},
      {2970, "10", 1 - 50.0f / 60},
      {570, "0", 1 - 59.5f / 60},
  };
  for (const Mark& mark : marks) {
    Frames(mark.frames);
    EXPECT_EQ(label_->Text(), mark.label) << "after frame " << scene_->FrameCount();
    EXPECT_NEAR(dial_->fillAmount, mark.fill, 1e-3);
  }
  EXPECT_TRUE(probe_->endedAt.empty());
  // 30 frames remain up to 3600, and 40 leave some room for rounding.
  const int more = FramesToEnd(40);
  ASSERT_GT(more, 0);
  EXPECT_NEAR(static_cast<float>(scene_->FrameCount()) / 60, 60, 2.0f / 60)
      << "ended in the first frame after 60 s";
  EXPECT_FLOAT_EQ(timer_->mainTimer, 0) << "it counts again from 0";
}

TEST_F(TimerTest, EachDoublingHalvesThePlayThatIsLeft) {
  struct Case {
    int doublings;
    float seconds;
  };
  // Two doublings make the timer run four times as fast, so 60 s pass in 900 frames, or 15 s. The
  // limit of 4000 lies above the 3600 frames of the slowest case.
  for (const Case c : {Case{0, 60}, Case{1, 30}, Case{2, 15}}) {
    SCOPED_TRACE(c.doublings);
    Build(0, 60);
    for (int i = 0; i < c.doublings; ++i) timer_->DoubleSpeed();
    EXPECT_NEAR(static_cast<float>(FramesToEnd(4000)) / 60, c.seconds, 0.05f);
  }
}

TEST_F(TimerTest, ASpeedBelowOneIsRaisedToOne) {
  Build(0, 60);
  // Set on a running timer, so the correction has to happen during the frames. A quarter speed
  // left as it is would count 0.25 s in 60 frames instead of 1.
  timer_->timerSpeed = 0.25f;
  Frames(60);
  EXPECT_FLOAT_EQ(timer_->timerSpeed, 1);
  EXPECT_NEAR(timer_->mainTimer, 1, 1e-3);
}

TEST_F(TimerTest, ALeadInLeavesTheDialAndLabelAsTheyWere) {
  Build(-3, 60);
  dial_->fillAmount = 1;
  // The lead-in lasts 180 frames. After 179 the count is still just below zero; two more take it
  // past zero, and the label starts at "59".
  Frames(179);
  EXPECT_EQ(label_->Text(), "--");
  EXPECT_FLOAT_EQ(dial_->fillAmount, 1);
  Frames(2);
  EXPECT_EQ(label_->Text(), "59");
}

TEST_F(TimerTest, AnInactiveTimerKeepsItsCount) {
  Build(0, 60);
  Frames(60);
  timer_->Owner().SetActive(false);
  // Ten seconds pass while the timer is off. They must be neither counted nor made up for later,
  // so one more second brings the count to 2.
  Frames(600);
  EXPECT_NEAR(timer_->mainTimer, 1, 1e-3);
  timer_->Owner().SetActive(true);
  Frames(60);
  EXPECT_NEAR(timer_->mainTimer, 2, 1e-3);
}

}  // namespace
}  // namespace kt::test
