/*
 * Runs tweens inside a real scene and checks the values they write, the frame they end in and the
 * callbacks they fire. Tests make objects with Box, start tweens on the scene's Tweener, chain
 * options on the returned Tween handle, then advance time with Frames and read the components
 * back. Time moves just through those fixed steps, sixty to the second, so durations translate
 * into exact frame counts. Later tests cover the lifetime rules: cancelling, destroying the
 * target, changing tweens from within callbacks, throwing callbacks and handles that outlive their
 * tween.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// The frame counts in these tests rely on sixty of these steps making one second.
constexpr float kFrame = Scene::kFixedStep;

class TweenerTest : public testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // The start values expected throughout come from here: position {100, 100}, size {50, 50},
  // anchors at {0, 0}, scale 1 and rotation 0.
  GameObject& Box(const std::string& name) {
    GameObject& box = scene.Root().AddChild(name);
    box.Transform().Place({0, 0}, {100, 100}, {50, 50});
    return box;
  }

  Scene scene;
  // Declared after the scene because it is a reference obtained from it, and members are
  // initialised in order of declaration.
  Tweener& tweener = scene.System<Tweener>();
};

TEST_F(TweenerTest, EveryPropertyGoesFromWhereItStandsToItsEnd) {
  // Each case tweens one property linearly over one second; halfway it is halfway there.
  struct Case {
    const char* name;
    std::function<Tween(GameObject&)> start;
    // Returns a list so that single values, pairs and the four anchor numbers go through the same
    // comparison loop.
    std::function<std::vector<float>(GameObject&)> read;
    // Expected after 30 frames: the midpoint between the state Box sets up and the end. Anchored x
    // goes from 100 to -100, so it is 0 here.
    std::vector<float> half;
    std::vector<float> end;
  };
  auto pair = [](Vec2 v) { return std::vector<float>{v.x, v.y}; };
  const std::vector<Case> cases = {
      {"move world",
       [&](GameObject& o) {
         return tweener.Move(o, {300, 500}, 1);
       },
       [&](GameObject& o) { return pair(o.Transform().WorldPosition()); },
       {200, 300},
       {300, 500}},
      {"move local",
       [&](GameObject& o) {
         return tweener.MoveLocal(o, {0, 0}, 1);
       },
       [&](GameObject& o) { return pair(o.Transform().LocalPosition()); },
       {50, 50},
       {0, 0}},
      {"move local x",
       [&](GameObject& o) { return tweener.MoveLocal(o, Axis::X, 200, 1); },
       [&](GameObject& o) { return pair(o.Transform().LocalPosition()); },
       {150, 100},
       {200, 100}},
      {"move local y",
       [&](GameObject& o) { return tweener.MoveLocal(o, Axis::Y, 0, 1); },
       [&](GameObject& o) { return pair(o.Transform().LocalPosition()); },
       {100, 50},
       {100, 0}},
      {"move anchored",
       [&](GameObject& o) {
         // Unlike the axis versions above, which must leave the other coordinate at 100, this
         // drives both at once.
         return tweener.MoveAnchored(o, {-100, 300}, 1);
       },
       [&](GameObject& o) { return pair(o.Transform().anchoredPosition); },
       {0, 200},
       {-100, 300}},
      {"scale",
       [&](GameObject& o) {
         return tweener.Scale(o, {2, 0}, 1);
       },
       [&](GameObject& o) { return pair(o.Transform().localScale); },
       {1.5f, 0.5f},
       {2, 0}},
      {"scale y",
       [&](GameObject& o) { return tweener.Scale(o, Axis::Y, 3, 1); },
       [&](GameObject& o) { return pair(o.Transform().localScale); },
       {1, 2},
       {1, 3}},
      {"rotate to",
       [&](GameObject& o) { return tweener.Rotate(o, 90, 1); },
       [&](GameObject& o) { return std::vector<float>{o.Transform().localRotation}; },
       {45},
       {90}},
      {"size",
       [&](GameObject& o) {
         return tweener.Size(o, {150, 10}, 1);
       },
       [&](GameObject& o) { return pair(o.Transform().sizeDelta); },
       {100, 30},
       {150, 10}},
      {"anchors",
       [&](GameObject& o) {
         return tweener.Anchors(o, {1, 0.5f}, {1, 1}, 1);
       },
       [&](GameObject& o) {
         const RectTransform& t = o.Transform();
         return std::vector<float>{t.anchorMin.x, t.anchorMin.y, t.anchorMax.x, t.anchorMax.y};
       },
       {0.5f, 0.25f, 0.5f, 0.5f},
       {1, 0.5f, 1, 1}},
  };
  for (const Case& c : cases) {
    // A fresh object per case, so one property's end state can't leak into the next case's start.
    GameObject& box = Box(c.name);
    c.start(box);
    Frames(30);
    const auto half = c.read(box);
    Frames(30);
    const auto end = c.read(box);
    // The loop below indexes by this size, so a mismatch has to stop the test.
    ASSERT_EQ(half.size(), c.half.size()) << c.name;
    for (size_t i = 0; i < half.size(); ++i) {
      EXPECT_NEAR(half[i], c.half[i], 1e-3f) << c.name << " halfway, value " << i;
      EXPECT_NEAR(end[i], c.end[i], 1e-4f) << c.name << " at the end, value " << i;
    }
    // The tween must already be forgotten after the frame that finishes it, not one frame later.
    EXPECT_FALSE(tweener.IsTweening(box)) << c.name;
  }
}

TEST_F(TweenerTest, RotateByTurnsFromWhereItStands) {
  GameObject& halo = Box("Halo");
  halo.Transform().localRotation = 30;
  // The angle is a change relative to the current rotation, and its sign and full turns count. A
  // quarter of the time turns it by -90, from 30 to -60, and it ends at -330 without being wrapped
  // back into a single turn.
  tweener.RotateBy(halo, -360, 1);
  Frames(15);
  EXPECT_NEAR(halo.Transform().localRotation, 30 - 90, 1e-3f);
  Frames(45);
  EXPECT_NEAR(halo.Transform().localRotation, 30 - 360, 1e-3f);
}

TEST_F(TweenerTest, UiTweensDriveTheirComponents) {
  GameObject& panel = Box("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  Image& image = panel.AddComponent<Image>();
  image.color = {1, 0, 0, 1};
  image.fillAmount = 1;
  // The label sits on a child object, so its tweens belong to that child and not to the panel.
  Label& label = panel.AddChild("Text").AddComponent<Label>();
  label.color = {0, 0, 0, 1};
  GameObject& icon = Box("Icon");
  Image& iconImage = icon.AddComponent<Image>();

  tweener.Fade(group, 1, 1);
  tweener.Fade(label, 0, 1);
  // This and the fill below run on the same image at once; they write different properties, so
  // neither may disturb the other.
  tweener.ColorTo(image, Color{0, 0, 1, 0.5f}, 1);
  tweener.Fill(image, 0, 1);
  tweener.Fade(iconImage, 0.5f, 1);
  // Starts when the fade above is over, so the two never write the label's colour at the same
  // time.
  tweener.ColorTo(label, Color{1, 1, 1, 1}, 1).SetDelay(1);
  Frames(30);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(label.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(image.color.b, 0.5f, 1e-3f);
  // Alpha is tweened along with the colour channels: halfway from 1 to 0.5 is 0.75.
  EXPECT_NEAR(image.color.a, 0.75f, 1e-3f);
  EXPECT_NEAR(image.fillAmount, 0.5f, 1e-3f);
  EXPECT_NEAR(iconImage.color.a, 0.75f, 1e-3f);
  // Makes 120 frames in all, enough for the one second of delay plus the one second of colour
  // change.
  Frames(90);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(image.color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(image.fillAmount, 0);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1})) << "the delayed colour starts from the faded label";
  EXPECT_TRUE(tweener.IsTweening(panel) == false);
}

TEST_F(TweenerTest, FillStaysWithinItsRangeUnderBackEasing) {
  GameObject& bar = Box("Bar");
  Image& image = bar.AddComponent<Image>();
  image.fillAmount = 0;
  float highest = 0;
  // This curve rises above 1 before settling, about 1.088 halfway, so without a clamp on the fill
  // the highest value seen would exceed 1.
  tweener.Fill(image, 1, 1).SetEase(Ease::OutBack).OnUpdate([&](float) {
    highest = std::max(highest, image.fillAmount);
  });
  Frames(60);
  EXPECT_EQ(highest, 1);
}

TEST_F(TweenerTest, ValueTweensHandTheirValueToTheSetter) {
  float f = -1;
  Vec2 v;
  Color c;
  // These tweens have no target object; the setter is their only effect.
  tweener.Value(0.0f, 10.0f, 1, [&](const float& x) { f = x; });
  tweener.Value(Vec2{0, 0}, Vec2{10, -10}, 1, [&](const Vec2& x) { v = x; });
  tweener.Value(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1, [&](const Color& x) { c = x; })
      .SetEase(Ease::InCubic);
  Frames(30);
  EXPECT_NEAR(f, 5, 1e-3f);
  EXPECT_NEAR(v.y, -5, 1e-3f);
  // The cubic at half time gives 0.5 cubed, 0.125, while the linear tweens above stand at a half.
  EXPECT_NEAR(c.g, 0.125f, 1e-3f);
  Frames(30);
  // Compared without tolerance: the last call must hand over the end value itself, not a rounded
  // approximation.
  EXPECT_EQ(f, 10);
  EXPECT_EQ(v, (Vec2{10, -10}));
  EXPECT_EQ(c, (Color{1, 1, 1, 1}));
}

TEST_F(TweenerTest, EndsInTheFrameItsTimeIsUpAndCallsBackInOrder) {
  GameObject& box = Box("Box");
  std::vector<float> updates;
  std::vector<long> completed;
  // Half a second is 30 frames. The first update already carries one step of progress, 1/30 rather
  // than 0, and the thirtieth carries exactly 1 and completes in that same frame.
  tweener.Scale(box, {2, 2}, 0.5f).OnUpdate([&](float e) { updates.push_back(e); }).OnComplete([&] {
    completed.push_back(scene.FrameCount());
  });
  Frames(29);
  EXPECT_TRUE(completed.empty());
  // Running well past the end shows that neither callback fires again.
  Frames(31);
  EXPECT_EQ(completed, (std::vector<long>{30}));
  ASSERT_EQ(updates.size(), 30u);
  EXPECT_NEAR(updates.front(), 1.0f / 30, 1e-4f);
  EXPECT_EQ(updates.back(), 1);
}

TEST_F(TweenerTest, TweenMadeDuringAnUpdateCountsFromThen) {
  struct Starter : Component {
    Tweener* tweener = nullptr;
    int startAt = 0;
    void OnUpdate(float) override {
      // The frame count passes this value once, so a single tween is started, from inside the
      // scene's own update.
      if (GetScene()->FrameCount() == startAt) tweener->Scale(Owner(), {2, 2}, 1);
    }
  };
  GameObject& box = Box("Box");
  Starter& starter = box.AddComponent<Starter>();
  starter.tweener = &tweener;
  starter.startAt = 5;
  // Started during frame 5, the tween advances in frames 6 to 64, which is 59 steps of 60.
  // Counting the starting frame too would finish it one frame early.
  Frames(64);
  EXPECT_NEAR(box.Transform().localScale.x, 1 + 59.0f / 60, 1e-4f);
  Frames(1);
  EXPECT_EQ(box.Transform().localScale.x, 2);
}

TEST_F(TweenerTest, DelayWaitsAndReadsTheStartWhenItBegins) {
  GameObject& caption = Box("Caption");
  bool completed = false;
  // 0.7 seconds is 42 frames of waiting, followed by 30 frames of movement.
  tweener.MoveAnchored(caption, {100, 0}, 0.5f).SetDelay(0.7f).SetEase(Ease::OutSine).OnComplete([&] {
    completed = true;
  });
  Frames(30);
  // Box placed it at x 100, which is also the end. Had the start been read when the tween was
  // made, x would stay at 100 instead of moving from 0.
  caption.Transform().anchoredPosition = {0, 0};  // set during the delay: the tween starts here
  Frames(12);
  EXPECT_NEAR(caption.Transform().anchoredPosition.x, 0, 1e-3f);
  Frames(15);
  // 57 frames less the 42 of delay is 15, half of the movement; the sine curve stands at about
  // 0.707 there, so x is near 70.7.
  EXPECT_NEAR(caption.Transform().anchoredPosition.x, 100 * EaseAt(Ease::OutSine, 0.5f), 1e-3f);
  EXPECT_FALSE(completed);
  Frames(15);
  EXPECT_TRUE(completed);
  EXPECT_EQ(caption.Transform().anchoredPosition, (Vec2{100, 0}));
}

TEST_F(TweenerTest, BackEasingOvershootsItsEnd) {
  GameObject& star = Box("Star");
  star.Transform().localScale = {0, 0};
  float peak = 0;
  // With overshoot 3 this curve reaches about 1.51 at half time, well over the 1.3 asked for
  // below; with the plain overshoot it would stay near 1.1.
  tweener.Scale(star, {1, 1}, 1.5f).SetEase(Ease::OutBack).SetOvershoot(3).OnUpdate([&](float) {
    peak = std::max(peak, star.Transform().localScale.x);
  });
  Frames(90);
  EXPECT_GT(peak, 1.3f);
  EXPECT_EQ(star.Transform().localScale.x, 1);
}

TEST_F(TweenerTest, PingPongGoesThereAndBackTheGivenTimes) {
  GameObject& blender = Box("Blender");
  int completions = 0;
  std::vector<float> samples;
  // The count is in round trips: 3 of them make six legs of 0.4 seconds, 24 frames each.
  tweener.Scale(blender, {1.5f, 1.5f}, 0.4f).SetPingPong(3).OnComplete([&] { ++completions; });
  for (int i = 0; i < 6; ++i) {
    Frames(24);
    // Sampled at the end of each leg, so the values alternate between the far end and the start.
    samples.push_back(blender.Transform().localScale.x);
  }
  const std::vector<float> expected{1.5f, 1, 1.5f, 1, 1.5f, 1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(samples[i], expected[i], 1e-4f) << "leg " << i;
  // The extra frames would reveal a seventh leg or a second completion; completion belongs to the
  // whole run, not to a leg.
  Frames(12);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(blender.Transform().localScale.x, 1) << "a ping-pong ends where it began";
}

TEST_F(TweenerTest, EndlessPingPongNeverCompletes) {
  GameObject& hover = Box("Hover");
  bool completed = false;
  // Without a count it repeats forever. The x coordinate already stands at 100, so just y moves,
  // between 100 and 0.
  tweener.MoveAnchored(hover, {100, 0}, 1).SetPingPong().SetEase(Ease::InOutSine).OnComplete([&] {
    completed = true;
  });
  // Seven full legs and half of the eighth, which runs back from 0 to 100; the in-out curve is at
  // a half there, hence 50.
  Frames(60 * 7 + 30);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tweener.IsTweening(hover));
  EXPECT_NEAR(hover.Transform().anchoredPosition.y, 50, 1e-2f) << "halfway back on the eighth leg";
}

TEST_F(TweenerTest, DelayedCallsHaveIdsAndCanBeCancelled) {
  std::vector<std::string> called;
  GameObject& owner = Box("Owner");
  const Tween kept =
      tweener.DelayedCall(1, [&] { called.push_back("kept@" + std::to_string(scene.FrameCount())); });
  const Tween dropped = tweener.DelayedCall(1, [&] { called.push_back("dropped"); });
  tweener.DelayedCall(owner, 1, [&] { called.push_back("owned"); });
  // 0 is the id of a handle without a tween, so a live call must have another.
  EXPECT_NE(kept.Id(), 0);
  EXPECT_NE(kept.Id(), dropped.Id());
  EXPECT_TRUE(tweener.IsRunning(dropped.Id()));
  EXPECT_TRUE(tweener.Cancel(dropped.Id()));
  // The return value tells whether something was actually stopped, so a second attempt gives
  // false.
  EXPECT_FALSE(tweener.Cancel(dropped.Id()));
  EXPECT_FALSE(tweener.IsTweening(owner)) << "a delayed call is not a tween of its object";
  // Cancelling by object still drops the delayed call it owns, although IsTweening doesn't count
  // that call.
  tweener.Cancel(owner);
  Frames(90);
  EXPECT_EQ(called, (std::vector<std::string>{"kept@60"}));
  EXPECT_FALSE(kept.IsRunning());
}

TEST_F(TweenerTest, CancelByObjectStopsItsTweensWithoutCallbacks) {
  GameObject& card = Box("Card");
  GameObject& other = Box("Other");
  int callbacks = 0;
  tweener.Scale(card, {2, 2}, 1).OnUpdate([&](float) { ++callbacks; }).OnComplete([&] { ++callbacks; });
  // Still waiting out its 30 frames of delay when the cancel comes at frame 10, so this covers
  // tweens that have not begun as well as running ones.
  tweener.Rotate(card, 90, 1).SetDelay(0.5f).OnComplete([&] { ++callbacks; });
  Tween spin = tweener.Rotate(other, 90, 1);
  Frames(10);
  // Updates from the first ten frames are expected; counting starts anew so that anything after
  // the cancel shows up.
  callbacks = 0;
  const Vec2 scale = card.Transform().localScale;
  tweener.Cancel(card);
  EXPECT_FALSE(tweener.IsTweening(card));
  Frames(90);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(card.Transform().localScale, scale) << "left where it was";
  EXPECT_EQ(card.Transform().localRotation, 0);
  // Cancelling one object must leave another object's tween to run to its end.
  EXPECT_EQ(other.Transform().localRotation, 90);
  EXPECT_FALSE(spin.IsRunning());
}

TEST_F(TweenerTest, TweenOnADestroyedObjectStopsSilently) {
  GameObject& piece = Box("Piece");
  int callbacks = 0;
  const Tween move =
      tweener.Move(piece, {0, 0}, 1).OnUpdate([&](float) { ++callbacks; }).OnComplete([&] { ++callbacks; });
  tweener.DelayedCall(piece, 0.5f, [&] { ++callbacks; });
  float value = 0;
  // A value tween writes through a setter rather than to the object, but naming an owner ties its
  // life to that object all the same.
  tweener.Value(piece, 0.0f, 1.0f, 1, [&](const float& v) { value = v; });
  Frames(10);
  callbacks = 0;
  const float before = value;
  piece.Destroy();
  EXPECT_FALSE(move.IsRunning()) << "destroyed now, gone at the end of the frame";
  // The object still exists until the frame ends, so the reference may be used here, but not after
  // the next Frames call.
  EXPECT_EQ(tweener.Scale(piece, {1, 1}, 1).Id(), 0) << "nothing starts on a destroyed object";
  Frames(90);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(value, before);
  // Counts all tweens in the scene, so the move, the delayed call and the value tween must each
  // have been dropped.
  EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TweenerTest, CallbacksMayChainCancelAndDestroy) {
  GameObject& a = Box("A");
  GameObject& b = Box("B");
  std::vector<std::string> events;
  // Declared before the first callback, which captures it by reference, and assigned further down
  // once its tween exists.
  Tween victim;
  tweener.MoveAnchored(a, {100, 0}, 0.5f).OnComplete([&] {
    events.push_back("a out");
    // Both tweens are due in frame 30. This one was made first and completes first, so it can
    // still stop the other before that one reports completion.
    victim.Cancel();
    // Started from within a completion in frame 30, it counts from the next frame and ends in
    // frame 60.
    tweener.MoveAnchored(a, {0, 0}, 0.5f).OnComplete([&] {
      events.push_back("a back@" + std::to_string(scene.FrameCount()));
      // Ends the ten-second rotation long before it is due, so its completion must never be heard.
      b.Destroy();
    });
  });
  victim = tweener.Scale(b, {3, 3}, 0.5f).OnComplete([&] { events.push_back("victim"); });
  tweener.Rotate(b, 10, 10).OnComplete([&] { events.push_back("b rotate"); });
  Frames(120);
  EXPECT_EQ(events, (std::vector<std::string>{"a out", "a back@60"}));
  EXPECT_EQ(a.Transform().anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(scene.Find("B"), nullptr);
}

TEST_F(TweenerTest, OnUpdateMayReplaceItself) {
  int first = 0, second = 0;
  Tween tween = tweener.Value(0.0f, 1.0f, 1, [](const float&) {});
  tween.OnUpdate([&](float) {
    ++first;
    // Replaces the callback while it is running, so the running one has to stay alive until it
    // returns. The new one takes over from the next frame: one call to the first and nine to the
    // second in ten frames.
    tween.OnUpdate([&](float) { ++second; });
  });
  Frames(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 9);
}

// Zero, negative and NaN durations all count as already over. Even the endless ping-pong completes
// in the first frame instead of repeating without ever advancing.
TEST_F(TweenerTest, ZeroAndBadDurationsEndAtOnce) {
  GameObject& box = Box("Box");
  int completed = 0;
  tweener.Scale(box, {2, 2}, 0).OnComplete([&] { ++completed; });
  tweener.Rotate(box, 45, -1).OnComplete([&] { ++completed; });
  tweener.MoveAnchored(box, {1, 1}, std::numeric_limits<float>::quiet_NaN()).SetPingPong().OnComplete([&] {
    ++completed;
  });
  Frames(1);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(box.Transform().localScale, (Vec2{2, 2}));
  EXPECT_EQ(box.Transform().localRotation, 45);
}

TEST_F(TweenerTest, ThrowingCallbackIsLoggedAndOthersRunOn) {
  // Has to exist before the frames run, so that it collects the errors logged by the throwing
  // callbacks.
  test::LogCapture log;
  int fine = 0;
  tweener.Value(0.0f, 1.0f, 0.1f, [](const float&) { throw std::runtime_error("bad setter"); });
  tweener.DelayedCall(0.1f, [] { throw std::runtime_error("bad call"); });
  tweener.Value(0.0f, 1.0f, 0.1f, [&](const float&) { ++fine; });
  Frames(10);
  // 0.1 seconds is six frames. The healthy setter must be called in all of them although the tween
  // made before it throws.
  EXPECT_EQ(fine, 6);
  EXPECT_TRUE(log.Has(LogLevel::Error, "bad setter"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "bad call"));
  // A tween whose callback throws must not linger.
  EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TweenerTest, HandleOfAnEndedTweenChangesNothing) {
  GameObject& box = Box("Box");
  Tween done = tweener.Scale(box, {2, 2}, 0.1f);
  Frames(10);
  const Tween other = tweener.Scale(box, {3, 3}, 1);
  // The handle's tween ended after six frames. None of these calls, the cancel above all, may
  // reach the tween started later on the same object.
  done.SetDelay(5).SetEase(Ease::InBack).SetPingPong(2).Cancel();
  EXPECT_TRUE(other.IsRunning());
  // A handle never tied to a tween accepts the same calls and likewise does nothing.
  Tween none;
  none.SetEase(Ease::OutBack).Cancel();
  EXPECT_EQ(none.Id(), 0);
  EXPECT_FALSE(none.IsRunning());
}

}  // namespace
}  // namespace kt
