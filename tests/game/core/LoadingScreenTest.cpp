/*
 * Loads the loading screen's shipped layout into a scene and steps it to check which panel shows
 * and when the overlay disappears. ShowPanel makes the overlay visible at once; a countdown or
 * HidePanel then leads to a one-second fade, after which its object is inactive. SetUp steps the
 * scene once before it takes the instance that the tests use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/LoadingScreen.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

class Overlay : public test::RecordFixture {
 protected:
  void SetUp() override {
    LoadingScreen::RegisterLayout(loader);
    ASSERT_NE(loader.LoadFile(ContentFolder() + "/layouts/loading_screen.json", scene.Root()), nullptr);
    scene.Step(Scene::kFixedStep);
    ASSERT_NE(LoadingScreen::Instance, nullptr);
    screen = LoadingScreen::Instance;
  }

  void Wait(float seconds) {
    // The steps add up in float, and the margin prevents an additional step when the sum lands
    // just under the target.
    for (float t = 0; t < seconds - 1e-4f; t += Scene::kFixedStep) scene.Step(Scene::kFixedStep);
  }
  bool Up() const { return screen->Owner().ActiveSelf(); }
  float Alpha() const { return screen->canvasGroup->alpha; }

  // Declared as a member so that it already listens while SetUp loads the layout.
  test::LogCapture log;
  LayoutLoader loader;
  Scene scene;
  LoadingScreen* screen = nullptr;
};

TEST_F(Overlay, TheShippedLayoutGivesTheOverlayAllItsPartsAndStartsHidden) {
  EXPECT_EQ(loader.Warnings(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_FALSE(Up());
  EXPECT_EQ(screen->displayDuration, 2);
  EXPECT_EQ(screen->displayTimer, -1);
}

TEST_F(Overlay, EachTypeShowsExactlyItsOwnPanel) {
  struct Case {
    PopupType type;
    GameObject* shown;
  };
  for (const Case c :
       {Case{PopupType::Loading, screen->loadingPanel}, Case{PopupType::Success, screen->successPanel},
        Case{PopupType::Failed, screen->failedPanel}}) {
    screen->ShowPanel(c.type, "تم الدخول");
    EXPECT_TRUE(Up());
    EXPECT_EQ(Alpha(), 1);
    for (GameObject* panel : {screen->loadingPanel, screen->successPanel, screen->failedPanel}) {
      EXPECT_EQ(panel->ActiveSelf(), panel == c.shown) << panel->Name();
    }
  }
  EXPECT_EQ(screen->txt_succeedMessage->Text(), "تم الدخول");
  EXPECT_EQ(screen->txt_failedMessage->Text(), "تم الدخول");
}

TEST_F(Overlay, ASuccessHidesAfterItsDurationWithAOneSecondFade) {
  screen->ShowPanel(PopupType::Success, "Player logged in");
  EXPECT_EQ(screen->txt_succeedMessage->Text(), "Player logged in");
  // The 2 s countdown still has 0.1 s to go, so the fade has not begun.
  Wait(1.9f);
  EXPECT_TRUE(Up());
  EXPECT_EQ(Alpha(), 1);
  Wait(0.6f);  // 2.5 s: fading
  EXPECT_TRUE(Up());
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  Wait(0.6f);  // 3.1 s: gone
  EXPECT_FALSE(Up());
  EXPECT_LT(screen->displayTimer, 0);
}

TEST_F(Overlay, ALoadingPanelRightAfterASuccessGoesWhenTheSuccessCountdownEnds) {
  screen->ShowPanel(PopupType::Success, "Friend added");
  Wait(0.5f);
  screen->ShowPanel(PopupType::Loading, "");
  EXPECT_TRUE(screen->loadingPanel->ActiveSelf());
  // Showing the loading panel leaves the countdown running: it ends 2 s after the success, the
  // fade takes until 3 s, and this wait reaches 3.2 s.
  Wait(2.7f);
  EXPECT_FALSE(Up());
}

TEST_F(Overlay, ALoadingPanelStaysUntilHidden) {
  screen->ShowPanel(PopupType::Loading, "");
  Wait(10);
  EXPECT_TRUE(Up());
  // No countdown was running, so it takes this call to start the fade, which is still going after
  // 0.5 s.
  screen->HidePanel();
  Wait(0.5f);
  EXPECT_TRUE(Up());
  Wait(0.6f);
  EXPECT_FALSE(Up());
}

TEST_F(Overlay, APanelShownWhileTheOverlayFadesOutStaysUp) {
  screen->ShowPanel(PopupType::Success, "Friend added");
  Wait(2.5f);
  ASSERT_LT(Alpha(), 1);
  // The old fade had 0.5 s left; the new panel restores full alpha and starts its own 2 s, so it
  // is gone after 3 s, within the 3.2 s waited below.
  screen->ShowPanel(PopupType::Failed, "Failed to add friend");
  EXPECT_EQ(Alpha(), 1);
  Wait(1.2f);  // the old fade would have ended here
  EXPECT_TRUE(Up());
  EXPECT_EQ(Alpha(), 1);
  Wait(2);
  EXPECT_FALSE(Up());
}

TEST_F(Overlay, ASecondOverlayRemovesItself) {
  GameObject& second = scene.Root().AddChild("Second");
  second.AddComponent<LoadingScreen>();
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(LoadingScreen::Instance, screen);
  EXPECT_EQ(scene.Find("Second"), nullptr);
}

}  // namespace
}  // namespace kt
