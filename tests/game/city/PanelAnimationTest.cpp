/*
 * Runs the panel animation components in a real scene and checks alpha, scale, position and
 * rotation after set stretches of time. A test builds a hidden panel, gives it the parts and a
 * component, then shows it with SetActive and steps the scene at sixty frames a second. Showing a
 * panel again, often after hiding it half-way, checks that no state leaks from one showing into
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/city/HoveringAnimation.h"
#include "game/city/PanelIntroAnimation_Multiply.h"
#include "game/city/PanelIntroAnimation_Small.h"
#include "game/city/PanelUpMovementAnimation.h"
#include "game/city/UIRotate.h"

namespace kt {
namespace {

// The small animation components of the panels, each on a panel built in code, hidden until the
// test shows it.
class PanelAnimation : public ::testing::Test {
 protected:
  PanelAnimation() { scene_.Start(); }
  // Rounds to whole frames, so 0.15 s is 9 steps; without the added half, a product just under a
  // whole number would lose a frame.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene_.Step(1.0f / 60);
  }
  // Hidden before it gets a component, so the test's own SetActive(true) is the first showing.
  GameObject& Panel() {
    GameObject& panel = scene_.Root().AddChild("Panel");
    panel.SetActive(false);
    return panel;
  }
  // Walks the path and creates only the missing objects: for "Animated/Part1" it reuses the
  // "Animated" made for Part0 and adds Part1 under it. The last name has no slash after it, so the
  // search is capped at the path's length and the next start lies past the end, which stops the
  // loop.
  static CanvasGroup& Part(GameObject& parent, const std::string& path) {
    GameObject* at = &parent;
    size_t from = 0;
    while (from <= path.size()) {
      const size_t slash = std::min(path.find('/', from), path.size());
      const std::string name = path.substr(from, slash - from);
      GameObject* next = at->Find(name);
      at = next ? next : &at->AddChild(name);
      from = slash + 1;
    }
    return at->AddComponent<CanvasGroup>();
  }
  static float Scale(const CanvasGroup& group) { return group.Owner().Transform().localScale.x; }

  Scene scene_;
};

TEST_F(PanelAnimation, ASmallPanelFadesInAndGrowsWithABounceAtEveryShowing) {
  GameObject& panel = Panel();
  CanvasGroup& fader = Part(panel, PanelIntroAnimation_Small::kFader);
  CanvasGroup& main = Part(panel, PanelIntroAnimation_Small::kMainPanel);
  panel.AddComponent<PanelIntroAnimation_Small>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    panel.SetActive(true);
    // No frame has run yet, so showing the panel must itself set the starting pose.
    EXPECT_EQ(fader.alpha, 0);
    EXPECT_EQ(main.alpha, 0);
    EXPECT_FLOAT_EQ(Scale(main), 0.5f);
    // The overshoot is gone by the end, so the scale is sampled after each of the 36 frames (0.6
    // s).
    float largest = 0;
    for (int frame = 0; frame < 36; ++frame) {
      Seconds(1.0f / 60);
      largest = std::max(largest, Scale(main));
    }
    EXPECT_GT(largest, 1.05f) << "it overshoots a little";
    EXPECT_FLOAT_EQ(fader.alpha, 1);
    EXPECT_FLOAT_EQ(main.alpha, 1);
    EXPECT_FLOAT_EQ(Scale(main), 1);
    Seconds(0.1f);
    panel.SetActive(false);
  }
  // Shown again half-way, it starts over instead of finishing the first intro.
  panel.SetActive(true);
  Seconds(0.2f);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(main.alpha, 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(main.alpha, 1);
}

TEST_F(PanelAnimation, APanelOfSeveralPartsBringsThemInOneTenthOfASecondApart) {
  GameObject& panel = Panel();
  CanvasGroup& main = Part(panel, PanelIntroAnimation_Small::kMainPanel);
  Part(panel, PanelIntroAnimation_Small::kFader);
  CanvasGroup* parts[3];
  for (int k = 0; k < 3; ++k) parts[k] = &Part(panel, std::string("Animated/Part") + std::to_string(k));
  panel.AddComponent<PanelIntroAnimation_Multiply>();
  panel.SetActive(true);
  // With starts at 0, 0.1 and 0.2 s, two parts are under way here and the third has not begun.
  Seconds(0.15f);
  EXPECT_GT(parts[0]->alpha, 0);
  EXPECT_GT(parts[1]->alpha, 0);
  EXPECT_EQ(parts[2]->alpha, 0) << "the third waits two tenths";
  EXPECT_FLOAT_EQ(Scale(main), 1) << "the main panel fades without growing";
  // That makes 0.75 s in all, which leaves the last part 0.55 s of its own.
  Seconds(0.6f);
  for (const CanvasGroup* part : parts) {
    EXPECT_FLOAT_EQ(part->alpha, 1);
    EXPECT_FLOAT_EQ(Scale(*part), 1);
  }
}

TEST_F(PanelAnimation, APanelRisesFromOneScreenBelowToWhereItFirstStood) {
  GameObject& panel = Panel();
  panel.AddComponent<CanvasGroup>();
  GameObject& main = panel.AddChild(PanelUpMovementAnimation::kMainPanel);
  main.Transform().SetLocalPosition({100, 200});
  auto& rise = panel.AddComponent<PanelUpMovementAnimation>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    panel.SetActive(true);
    // The screen is 1080 high and y grows downwards: 200 + 1080 = 1280.
    EXPECT_EQ(main.Transform().LocalPosition(), (Vec2{100, 1280}));
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 0);
    Seconds(0.25f);
    panel.SetActive(false);  // cut short: the next showing still rises to the first place
  }
  panel.SetActive(true);
  Seconds(0.6f);
  // The resting place must survive the two cut showings; taking it anew from a half-risen panel
  // would shift the goal.
  EXPECT_EQ(rise.initPosition, (Vec2{100, 200}));
  EXPECT_NEAR(main.Transform().LocalPosition().y, 200, 1e-3);
  EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(PanelAnimation, AHoveringPartBobsAndNeverDriftsWhenHiddenHalfWay) {
  GameObject& arrow = Panel();
  arrow.Transform().SetLocalPosition({300, 400});
  arrow.AddComponent<HoveringAnimation>();
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE(showing);
    arrow.SetActive(true);
    Seconds(1);
    EXPECT_NEAR(arrow.Transform().LocalPosition().y, 400 - 54, 0.5f) << "a twentieth of the screen up";
    Seconds(1);
    EXPECT_NEAR(arrow.Transform().LocalPosition().y, 400, 0.5f);
    // Stops 0.4 s into a new two-second bob, away from the resting place; hiding must then restore
    // the exact position, hence no tolerance below.
    Seconds(0.4f);
    arrow.SetActive(false);
    EXPECT_EQ(arrow.Transform().LocalPosition(), (Vec2{300, 400}));
  }
}

TEST_F(PanelAnimation, ARotatingPartTurnsAtItsSpeedWhileShown) {
  GameObject& sun = Panel();
  sun.AddComponent<UIRotate>().speed = 90;
  sun.SetActive(true);
  Seconds(1);
  EXPECT_NEAR(sun.Transform().localRotation, 90, 0.5f);
  sun.SetActive(false);
  Seconds(1);
  EXPECT_NEAR(sun.Transform().localRotation, 90, 0.5f);
  sun.SetActive(true);
  // Four seconds at 90 degrees a second add 360, and 450 must read as 90.
  Seconds(4);
  EXPECT_NEAR(sun.Transform().localRotation, 90, 0.5f) << "a whole turn more, kept within a turn";
}

}  // namespace
}  // namespace kt
