#include <gtest/gtest.h>

#include "app/FramePacer.h"
#include "app/WindowLifecycle.h"

namespace kt {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

TEST(WindowLifecycle, LeavingTheWindowSavesAndAHiddenWindowStandsStill) {
  using Action = WindowLifecycle::Action;
  struct Step {
    SDL_Event event;
    Action action;
    bool visible;
  };
  const Step steps[] = {
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Action::Save, true},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Action::None, true},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Action::Save, false},
      {WindowEvent(SDL_WINDOWEVENT_EXPOSED), Action::None, false},
      {WindowEvent(SDL_WINDOWEVENT_RESTORED), Action::None, true},
      {WindowEvent(SDL_WINDOWEVENT_HIDDEN), Action::Save, false},
      {WindowEvent(SDL_WINDOWEVENT_SHOWN), Action::None, true},
      {Plain(SDL_APP_WILLENTERBACKGROUND), Action::Save, false},
      {Plain(SDL_APP_DIDENTERFOREGROUND), Action::None, true},
      {Plain(SDL_MOUSEMOTION), Action::None, true},
      {Plain(SDL_APP_TERMINATING), Action::Quit, true},
      {Plain(SDL_QUIT), Action::Quit, true},
  };
  WindowLifecycle lifecycle;
  int at = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(lifecycle.Handle(step.event), step.action) << "step " << at;
    EXPECT_EQ(lifecycle.Visible(), step.visible) << "step " << at;
    ++at;
  }
}

TEST(FramePacer, FramesFollowTheDisplaysRateHoweverFastTheLoopRuns) {
  EXPECT_DOUBLE_EQ(FramePacer::PeriodOf(144), 1.0 / 144);
  EXPECT_DOUBLE_EQ(FramePacer::PeriodOf(0), 1.0 / 60) << "an unknown rate";
  const double period = FramePacer::PeriodOf(60);
  FramePacer pacer(period);
  // A loop whose frames take 2 ms waits out the rest of each sixtieth.
  double now = 10;
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeFrame(now), 0);
  for (int frame = 1; frame <= 120; ++frame) {
    now += 0.002;
    const double wait = pacer.WaitBeforeFrame(now);
    EXPECT_NEAR(wait, period - 0.002, 1e-9) << frame;
    now += wait;
  }
  EXPECT_NEAR(now, 10 + 120 * period, 1e-6) << "two seconds give 120 frames, not 1000";
  // A frame a little late is made up for by the next one, so the rate holds on average...
  now += period + 0.004;
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeFrame(now), 0);
  now += 0.001;
  EXPECT_NEAR(pacer.WaitBeforeFrame(now), period - 0.005, 1e-9);
  // ...but a stall of many frames is not followed by a rush of frames without waits.
  now += 10 * period;
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeFrame(now), 0);
  now += 0.001;
  EXPECT_NEAR(pacer.WaitBeforeFrame(now), period - 0.001, 1e-9);
}

TEST(FramePacer, AVsyncThatAlreadyKeepsThePaceAddsNoWait) {
  const double period = FramePacer::PeriodOf(60);
  FramePacer pacer(period);
  double now = 3;
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_LT(pacer.WaitBeforeFrame(now), 1e-9) << frame;
    now += period;  // the present blocked for the whole frame
  }
}

}  // namespace
}  // namespace kt
