/*
 * Checks what one scene step does and in which order: first-frame hooks, fixed updates, updates
 * and the scene's systems, with deferred work at the end of the frame. Probes write object and
 * hook names to a shared journal, which the tests count or compare in full, and handlers attached
 * to a probe change the tree in the middle of a walk. The fixed step is a sixtieth of a second,
 * and the expected counts rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using test::Journal;
using test::Probe;

// One run of equal frames: dt is seconds per frame, and fixedSteps is the total over the whole
// run, not per frame.
struct FixedCase {
  float dt;
  int frames;
  int fixedSteps;
};

class FixedSteps : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowAccumulatedTime) {
  const FixedCase c = GetParam();
  Journal journal;
  Scene scene;
  scene.Root().AddChild("A").AddComponent<Probe>(journal);
  for (int i = 0; i < c.frames; ++i) scene.Step(c.dt);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:fixed"), c.fixedSteps);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:update"), c.frames);
}

// One second holds 60 fixed steps however it is cut: 30 frames take two each, 120 frames one in
// two on average. A single 10 second frame would need 600, so the cap bounds the catch-up; a zero
// frame still updates but adds no fixed step.
INSTANTIATE_TEST_SUITE_P(Scene, FixedSteps,
                         testing::Values(FixedCase{1.0f / 60, 60, 60},    // headless: one per frame
                                         FixedCase{1.0f / 30, 30, 60},    // slow frames catch up
                                         FixedCase{1.0f / 120, 120, 60},  // fast frames skip some
                                         FixedCase{1.0f / 144, 144, 60}, FixedCase{0, 5, 0},
                                         FixedCase{10, 1, Scene::kMaxFixedStepsPerFrame}));  // a stall

TEST(FrameLoop, FixedUpdatesReachWhoeverHasThemAsComponentsComeAndGo) {
  // Components without the hook let the scene skip the fixed walk; that must never skip others.
  struct Plain : Component {};
  Journal journal;
  Scene scene;
  scene.Root().AddChild("Plain").AddComponent<Plain>();
  scene.Step(Scene::kFixedStep);
  GameObject& first = scene.Root().AddChild("First");
  first.AddComponent<Probe>(journal);
  scene.Step(Scene::kFixedStep);
  // A destroyed object gets no fixed call even in the step that removes it, so First stays at 1.
  first.Destroy();
  scene.Step(Scene::kFixedStep);
  scene.Root().AddChild("Second").AddComponent<Probe>(journal);
  scene.Root().AddChild("More").AddComponent<Plain>();
  scene.Step(Scene::kFixedStep);
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "First:fixed"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Second:fixed"), 2);
}

TEST(FrameLoop, FirstFrameThenFixedThenUpdateThenSystems) {
  // A system is built from the scene alone, so the journal is set afterwards and must be set
  // before the first step, or Update would write through null.
  struct Recorder : SceneSystem {
    explicit Recorder(Scene&) {}
    Journal* journal = nullptr;
    void Update(float) override { journal->push_back("system"); }
  };
  Journal journal;
  Scene scene;
  scene.Root().AddChild("A").AddComponent<Probe>(journal);
  scene.System<Recorder>().journal = &journal;
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(journal, (Journal{"A:created", "A:shown", "A:first", "A:fixed", "A:update", "system"}));
}

TEST(FrameLoop, SystemsAreMadeOnceAndFoundWithoutMaking) {
  struct Counter : SceneSystem {
    explicit Counter(Scene&) {}
    int frames = 0;
    void Update(float) override { ++frames; }
  };
  Scene scene;
  EXPECT_EQ(scene.FindSystem<Counter>(), nullptr);
  Counter& counter = scene.System<Counter>();
  EXPECT_EQ(&scene.System<Counter>(), &counter);
  EXPECT_EQ(scene.FindSystem<Counter>(), &counter);
  // Each frame of 0.1 seconds spans about six fixed steps, yet the system is updated once per
  // frame.
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(counter.frames, 2);
}

// Systems asked for in any order, in any number of scenes: each scene finds only its own and
// updates them in the order it first asked for them.
TEST(FrameLoop, EachSceneHasItsOwnSystemsUpdatedInTheOrderItAskedForThem) {
  struct First : SceneSystem {
    explicit First(Scene&) {}
    Journal* journal = nullptr;
    void Update(float) override { journal->push_back("first"); }
  };
  struct Second : SceneSystem {
    explicit Second(Scene&) {}
    Journal* journal = nullptr;
    void Update(float) override { journal->push_back("second"); }
  };
  Journal one, two;
  Scene a;
  Scene b;
  // The two scenes ask in opposite orders, so an order shared between them would fail one of the
  // two journals.
  a.System<Second>().journal = &one;
  EXPECT_EQ(b.FindSystem<Second>(), nullptr);
  b.System<First>().journal = &two;
  EXPECT_EQ(a.FindSystem<First>(), nullptr);
  a.System<First>().journal = &one;
  b.System<Second>().journal = &two;
  EXPECT_NE(a.FindSystem<First>(), b.FindSystem<First>());
  a.Step(Scene::kFixedStep);
  b.Step(Scene::kFixedStep);
  EXPECT_EQ(one, (Journal{"second", "first"}));
  EXPECT_EQ(two, (Journal{"first", "second"}));
}

TEST(FrameLoop, TimeAddsUpFrameTimes) {
  Scene scene;
  for (int i = 0; i < 120; ++i) scene.Step(Scene::kFixedStep);
  EXPECT_NEAR(scene.Time(), 2.0, 1e-5);
  EXPECT_EQ(scene.FrameCount(), 120);
  EXPECT_FLOAT_EQ(scene.DeltaTime(), Scene::kFixedStep);
}

TEST(FrameLoop, BadFrameTimeCountsAsNothing) {
  test::LogCapture log;
  Scene scene;
  scene.Step(0.5f);
  // A NaN or infinity added to the total would stay there for good, and -1 would run time
  // backwards, so each counts as zero and logs one warning.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    scene.Step(bad);
    EXPECT_DOUBLE_EQ(scene.Time(), 0.5) << bad;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST(FrameLoop, DeferRunsAtTheEndOfTheFrameOrAtOnceOutsideOne) {
  Journal journal;
  Scene scene;
  Probe& a = scene.Root().AddChild("A").AddComponent<Probe>(journal);
  // Outside a step this runs before the call returns, even ahead of the probe's creation, hence
  // the front of the journal.
  scene.Defer([&] { journal.push_back("now"); });
  a.on["update"] = [&] {
    a.on.erase("update");
    scene.Defer([&] { journal.push_back("deferred"); });
  };
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(journal.front(), "now");
  EXPECT_EQ(journal.back(), "deferred");
}

// The objects whose OnUpdate ran, in order.
Journal Updates(const Journal& journal) {
  // "A:update" becomes "A"; entries of other hooks are dropped.
  Journal updated;
  for (const auto& entry : journal) {
    if (entry.ends_with(":update")) updated.push_back(entry.substr(0, entry.find(':')));
  }
  return updated;
}

TEST(FrameLoop, UpdatesFollowTheTreeAsItChanges) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  a.AddComponent<Probe>(journal);
  GameObject& b = scene.Root().AddChild("B");
  b.AddComponent<Probe>(journal);
  GameObject& c = scene.Root().AddChild("C");
  c.AddComponent<Probe>(journal);
  const auto frame = [&] {
    journal.clear();
    scene.Step(Scene::kFixedStep);
    return Updates(journal);
  };
  EXPECT_EQ(frame(), (Journal{"A", "B", "C"}));

  c.SetSiblingIndex(0);
  EXPECT_EQ(frame(), (Journal{"C", "A", "B"}));
  // A parent updates before its children, so B now runs straight after C and ahead of A.
  b.SetParent(c);
  EXPECT_EQ(frame(), (Journal{"C", "B", "A"}));
  c.SetActive(false);
  EXPECT_EQ(frame(), (Journal{"A"}));
  c.SetActive(true);
  // Disabling the component leaves its object active, so the child B still updates, unlike in the
  // frame with C inactive.
  c.GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(frame(), (Journal{"B", "A"}));
  b.Destroy();
  EXPECT_EQ(frame(), (Journal{"A"}));
  c.GetComponent<Probe>()->SetEnabled(true);
  c.AddChild("D").AddComponent<Probe>(journal);
  scene.Root().AddChild("E").AddComponent<Probe>(journal);
  EXPECT_EQ(frame(), (Journal{"C", "D", "A", "E"}));
}

TEST(FrameLoop, AMoveOutsideTheBranchBeingUpdatedHappensAtOnce) {
  Journal journal;
  Scene scene;
  GameObject& left = scene.Root().AddChild("Left");
  Probe& mover = left.AddChild("Mover").AddComponent<Probe>(journal);
  GameObject& right = scene.Root().AddChild("Right");
  GameObject& item = right.AddChild("Item");
  item.AddComponent<Probe>(journal);
  scene.Step(Scene::kFixedStep);
  journal.clear();

  mover.on["update"] = [&] {
    mover.on.erase("update");
    item.SetParent(left);  // leaves Right, which the walk has not entered
    EXPECT_EQ(item.Parent(), &left);
    item.SetSiblingIndex(0);  // among Left's children, which it is going through: waits
    EXPECT_EQ(left.Child(0), &mover.Owner());
  };
  scene.Step(Scene::kFixedStep);
  // Item joins the end of Left's children in time for the running walk, so it updates once, after
  // Mover, and is no longer found under Right.
  EXPECT_EQ(Updates(journal), (Journal{"Mover", "Item"}));
  EXPECT_EQ(left.Child(0), &item);
}

}  // namespace
}  // namespace kt
