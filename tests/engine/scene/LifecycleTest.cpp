/*
 * Pins down the order of component hooks over an object's life: created, shown, first frame, fixed
 * and update in each frame, then hidden and destroyed. Probes record their hooks in a journal and
 * run handlers attached by the tests, which can then spawn, move, destroy or throw in the middle
 * of a frame. Many tests step once to get past the start, clear the journal and compare what
 * follows, so an extra hook fails as well as a missing one. The last part covers a component that
 * keeps one static instance, which would carry over between scenes if its object's end did not
 * clear it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using test::Journal;
using test::Probe;
using test::WithoutFrames;

// Exactly one fixed step, so a step yields one fixed entry and one update entry per running probe.
constexpr float kFrame = Scene::kFixedStep;

Probe& AddProbe(GameObject& parent, const std::string& name, Journal& journal) {
  return parent.AddChild(name).AddComponent<Probe>(journal);
}

TEST(Lifecycle, SceneStartRunsEveryCreationBeforeAnyFirstFrame) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  a.AddComponent<Probe>(journal);
  a.AddChild("B").AddComponent<Probe>(journal);
  GameObject& hidden = scene.Root().AddChild("C");
  hidden.SetActive(false);
  // C is created although inactive, but it is neither shown nor given a first frame.
  hidden.AddComponent<Probe>(journal);

  scene.Start();
  scene.Step(kFrame);

  EXPECT_EQ(journal, (Journal{"A:created", "B:created", "C:created", "A:shown", "B:shown", "A:first",
                              "B:first", "A:fixed", "B:fixed", "A:update", "B:update"}));
}

TEST(Lifecycle, ManagerReadsInCreationWhatAnEarlierCreationSet) {
  // The two-phase start: what one component sets up in OnCreated is there for every first frame,
  // whatever the tree order of the two.
  Journal journal;
  Scene scene;
  // Reader comes first in the tree, so its first frame precedes Manager's; it sees 7 only because
  // both creations ran before either first frame.
  Probe& reader = AddProbe(scene.Root(), "Reader", journal);
  Probe& manager = AddProbe(scene.Root(), "Manager", journal);
  int seen = -1;
  manager.on["created"] = [&] { manager.value = 7; };
  reader.on["first"] = [&] { seen = manager.value; };
  scene.Step(kFrame);
  EXPECT_EQ(seen, 7);
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  a.AddComponent<Probe>(journal);
  a.AddChild("B").AddComponent<Probe>(journal);
  a.AddChild("C").AddComponent<Probe>(journal);
  scene.Step(kFrame);
  journal.clear();

  a.Destroy();
  // The object drops out of lookup at once, while its hooks and removal wait for the next step.
  EXPECT_EQ(scene.Find("A"), nullptr);
  EXPECT_TRUE(journal.empty());
  scene.Step(kFrame);
  // The whole subtree is hidden before any of it is destroyed, last child first, so the hidden
  // hooks run while all three objects still exist.
  EXPECT_EQ(journal,
            (Journal{"C:hidden", "B:hidden", "A:hidden", "C:destroyed", "B:destroyed", "A:destroyed"}));
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(Lifecycle, ObjectDestroyedDuringUpdateGetsNoMoreHooksThatFrame) {
  Journal journal;
  Scene scene;
  Probe& first = AddProbe(scene.Root(), "First", journal);
  GameObject& second = scene.Root().AddChild("Second");
  second.AddComponent<Probe>(journal);
  AddProbe(second, "Child", journal);
  scene.Step(kFrame);
  journal.clear();

  first.on["update"] = [&] { second.Destroy(); };
  scene.Step(kFrame);
  // All fixed calls come before the first update, so Second still gets its fixed call; after
  // First's update it and its child lose theirs and go at the end of the same frame.
  EXPECT_EQ(journal, (Journal{"First:fixed", "Second:fixed", "Child:fixed", "First:update", "Child:hidden",
                              "Second:hidden", "Child:destroyed", "Second:destroyed"}));
}

TEST(Lifecycle, DestroyingFromOnDestroyedFinishesInTheSameFrame) {
  Journal journal;
  Scene scene;
  Probe& a = AddProbe(scene.Root(), "A", journal);
  GameObject& b = scene.Root().AddChild("B");
  b.AddComponent<Probe>(journal);
  scene.Step(kFrame);
  // Runs while the end-of-frame removal is under way, so B has to join that same pass rather than
  // wait a frame.
  a.on["destroyed"] = [&] { b.Destroy(); };
  a.Owner().Destroy();
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(WithoutFrames(journal), (Journal{"A:hidden", "A:destroyed", "B:hidden", "B:destroyed"}));
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(Lifecycle, ActivationChangesShowAndHideTheActivePartOnly) {
  Journal journal;
  Scene scene;
  GameObject& panel = scene.Root().AddChild("Panel");
  panel.AddComponent<Probe>(journal);
  AddProbe(panel, "Button", journal);
  GameObject& off = panel.AddChild("Off");
  off.SetActive(false);
  off.AddComponent<Probe>(journal);
  scene.Step(kFrame);
  journal.clear();

  // Off was already inactive and gets no hidden call; hiding goes child before parent, showing
  // parent before child.
  panel.SetActive(false);
  EXPECT_EQ(journal, (Journal{"Button:hidden", "Panel:hidden"}));
  journal.clear();
  scene.Step(kFrame);
  EXPECT_TRUE(journal.empty()) << "an inactive subtree gets no updates";

  panel.SetActive(true);
  EXPECT_EQ(journal, (Journal{"Panel:shown", "Button:shown"}));
  journal.clear();

  off.SetActive(true);
  EXPECT_EQ(journal, (Journal{"Off:shown"}));
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(WithoutFrames(journal), (Journal{"Off:first"})) << "first frame once, when first active";
}

TEST(Lifecycle, DisabledComponentGetsNothingUntilEnabledAgain) {
  Journal journal;
  Scene scene;
  Probe& probe = AddProbe(scene.Root(), "A", journal);
  scene.Step(kFrame);
  journal.clear();

  probe.SetEnabled(false);
  scene.Step(kFrame);
  probe.SetEnabled(true);
  scene.Step(kFrame);
  // The disabled frame leaves no entry, and enabling brings neither created nor first again.
  EXPECT_EQ(journal, (Journal{"A:hidden", "A:shown", "A:fixed", "A:update"}));
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  Journal journal;
  Scene scene;
  Probe& probe = AddProbe(scene.Root(), "A", journal);
  probe.SetEnabled(false);
  scene.Step(kFrame);
  // Creation does not wait for the component to be enabled; shown and first do.
  EXPECT_EQ(journal, (Journal{"A:created"}));
  probe.SetEnabled(true);
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"A:created", "A:shown", "A:first", "A:fixed", "A:update"}));
}

// Components waiting for their first frame keep their order however many started or went before
// them, and one that goes while waiting is forgotten, never started or touched again.
TEST(Lifecycle, WaitingComponentsThatGoLeaveTheOthersInCreationOrder) {
  Journal journal;
  Scene scene;
  std::vector<GameObject*> objects;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    Probe& probe = AddProbe(scene.Root(), name, journal);
    objects.push_back(&probe.Owner());
  }
  for (size_t i : {1, 3, 4, 5, 6}) objects[i]->SetActive(false);  // all but A and C wait
  scene.Step(kFrame);
  objects[2]->Destroy();  // C, started
  objects[4]->Destroy();  // E, waiting behind B and D
  scene.Step(kFrame);
  AddProbe(scene.Root(), "H", journal);  // its first frame tidies the waiting list
  scene.Step(kFrame);
  // D and F leave after the tidying, so only B and G are still waiting.
  objects[3]->Destroy();
  objects[5]->Destroy();
  scene.Step(kFrame);
  journal.clear();
  // G is activated before B, so they are shown in that order, yet their first frames follow
  // creation order, B then G.
  for (size_t i : {6, 1}) objects[i]->SetActive(true);
  scene.Step(kFrame);
  EXPECT_EQ(WithoutFrames(journal), (Journal{"G:shown", "B:shown", "B:first", "G:first"}));
}

TEST(Lifecycle, ObjectCreatedDuringAFrameStartsInTheNext) {
  Journal journal;
  Scene scene;
  Probe& spawner = AddProbe(scene.Root(), "Spawner", journal);
  scene.Step(kFrame);
  journal.clear();

  spawner.on["update"] = [&] {
    // Without this the second step would spawn another New.
    spawner.on.erase("update");
    AddProbe(scene.Root(), "New", journal);  // appended after the spawner: the walk reaches it
  };
  scene.Step(kFrame);
  // The walk reaches New but gives it no update, since its first frame has not run.
  EXPECT_EQ(journal, (Journal{"Spawner:fixed", "Spawner:update", "New:created", "New:shown"}));
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"New:first", "Spawner:fixed", "New:fixed", "Spawner:update", "New:update"}));
}

TEST(Lifecycle, ComponentCreatedInAFirstFrameHookStartsInTheNextFrame) {
  Journal journal;
  Scene scene;
  Probe& a = AddProbe(scene.Root(), "A", journal);
  // Adds to the waiting components while they are being started; Late must not be picked up in
  // that round.
  a.on["first"] = [&] { a.Owner().AddChild("Late").AddComponent<Probe>(journal); };
  scene.Step(kFrame);
  EXPECT_EQ(WithoutFrames(journal),
            (Journal{"A:created", "A:shown", "A:first", "Late:created", "Late:shown"}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Late:update"), 0);
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(WithoutFrames(journal), (Journal{"Late:first"}));
}

TEST(Lifecycle, ComponentAddedDuringPlayIsCreatedAtOnce) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  // Starts the scene while it has no components, so later additions count as made during play.
  scene.Step(kFrame);
  a.AddComponent<Probe>(journal);
  EXPECT_EQ(journal, (Journal{"A:created", "A:shown"}));
  GameObject& off = scene.Root().AddChild("Off");
  off.SetActive(false);
  journal.clear();
  off.AddComponent<Probe>(journal);
  EXPECT_EQ(journal, (Journal{"Off:created"}));
}

TEST(Lifecycle, MoveDuringTheWalkWaitsAndCorruptsNothing) {
  // A moves itself out of the children being walked: without the wait, B would be skipped.
  Journal journal;
  Scene scene;
  Probe& a = AddProbe(scene.Root(), "A", journal);
  AddProbe(scene.Root(), "B", journal);
  GameObject& c = scene.Root().AddChild("C");
  c.AddComponent<Probe>(journal);
  scene.Step(kFrame);
  journal.clear();

  a.on["update"] = [&] {
    a.on.erase("update");
    a.Owner().SetParent(c);
    EXPECT_EQ(a.Owner().Parent(), &scene.Root()) << "moved at the end of the frame";
  };
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"A:fixed", "B:fixed", "C:fixed", "A:update", "B:update", "C:update"}));
  EXPECT_EQ(scene.Find("C/A"), &a.Owner());
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"B:fixed", "C:fixed", "A:fixed", "B:update", "C:update", "A:update"}));
}

TEST(Lifecycle, MovesAndReordersOutsideAWalkHappenAtOnceAndKeepTheirOrderWhenDeferred) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  GameObject& b = scene.Root().AddChild("B");
  GameObject& c = scene.Root().AddChild("C");
  scene.Step(kFrame);
  c.SetSiblingIndex(0);
  EXPECT_EQ(scene.Root().Child(0), &c);

  // Two moves of one object during a walk: the later one wins.
  Probe& driver = AddProbe(scene.Root(), "Driver", journal);
  driver.on["update"] = [&] {
    driver.on.erase("update");
    // All three wait for the end of the frame and are then applied in call order, so C ends up as
    // B's parent. The index 99 lies past the end and means the last place.
    b.SetParent(a);
    b.SetParent(c);
    a.SetSiblingIndex(99);
  };
  scene.Step(kFrame);
  EXPECT_EQ(b.Parent(), &c);
  EXPECT_EQ(scene.Root().Child(scene.Root().ChildCount() - 1), &a);
}

TEST(Lifecycle, MovingUnderAnInactiveParentHidesAndBackShows) {
  Journal journal;
  Scene scene;
  GameObject& shelf = scene.Root().AddChild("Shelf");
  shelf.SetActive(false);
  Probe& item = AddProbe(scene.Root(), "Item", journal);
  scene.Step(kFrame);
  journal.clear();
  item.Owner().SetParent(shelf);
  // Outside a step both moves apply at once; the probe is hidden and shown again but not created
  // again.
  item.Owner().SetParent(scene.Root());
  EXPECT_EQ(journal, (Journal{"Item:hidden", "Item:shown"}));
}

TEST(Lifecycle, MoveUnderItsOwnSubtreeIsRefused) {
  test::LogCapture log;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  GameObject& b = a.AddChild("B");
  // Either move would cut A loose from the root in a cycle, so A keeps its parent.
  a.SetParent(b);
  a.SetParent(a);
  EXPECT_EQ(a.Parent(), &scene.Root());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "under its own subtree"));
}

TEST(Lifecycle, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
  test::LogCapture log;
  Journal journal;
  Scene scene;
  Probe& bad = AddProbe(scene.Root(), "Bad", journal);
  AddProbe(scene.Root(), "Good", journal);
  for (const char* hook : {"created", "first", "update"})
    bad.on[hook] = [] { throw std::runtime_error("boom"); };
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good:update"), 2);
  // The probe writes its entry before running the handler, so a throwing update is still counted;
  // even a failed creation does not end the updates.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bad:update"), 2)
      << "a failing hook is no reason to stop";
  EXPECT_TRUE(log.Has(LogLevel::Error, "OnUpdate of a component on Bad failed: boom"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "OnCreated of a component on Bad failed"));
}

TEST(Lifecycle, ClosingTheSceneHidesAndDestroysEverything) {
  Journal journal;
  {
    Scene scene;
    GameObject& a = scene.Root().AddChild("A");
    a.AddComponent<Probe>(journal);
    AddProbe(a, "B", journal);
    scene.Step(kFrame);
    journal.clear();
  }
  EXPECT_EQ(journal, (Journal{"B:hidden", "A:hidden", "B:destroyed", "A:destroyed"}));
}

TEST(Lifecycle, NothingRunsForANeverStartedScene) {
  Journal journal;
  {
    Scene scene;
    AddProbe(scene.Root(), "A", journal);
  }
  // With no creation there is nothing to undo, so closing the scene calls neither hidden nor
  // destroyed.
  EXPECT_TRUE(journal.empty());
}

// Counts its set-up calls, so a test can see that a second Manager does not make the first run
// them again.
class Manager : public SingleInstance<Manager> {
 public:
  int created = 0;

 protected:
  void OnInstanceCreated() override { ++created; }
};

TEST(Lifecycle, SecondInstanceDestroysItsOwnObject) {
  Scene scene;
  // Creation follows the tree order, so First claims the instance and Second removes its own
  // object within the same step.
  scene.Root().AddChild("First").AddComponent<Manager>();
  scene.Root().AddChild("Second").AddComponent<Manager>();
  scene.Step(kFrame);
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(Manager::Instance->Owner().Name(), "First");
  EXPECT_EQ(scene.Find("Second"), nullptr);
}

TEST(Lifecycle, InstanceLastsAsLongAsItsObject) {
  {
    Scene scene;
    Manager& first = scene.Root().AddChild("First").AddComponent<Manager>();
    scene.Step(kFrame);
    // Added during play, so it is created at once, finds the place taken and is disabled before
    // AddComponent returns.
    Manager& late = scene.Root().AddChild("Late").AddComponent<Manager>();
    EXPECT_FALSE(late.Enabled());
    EXPECT_EQ(Manager::Instance, &first);
    EXPECT_EQ(first.created, 1);

    first.Owner().Destroy();
    scene.Step(kFrame);
    // Late does not take over when First goes, so the instance stays null until a new scene makes
    // one.
    EXPECT_EQ(Manager::Instance, nullptr);
  }
  Scene next;
  Manager& fresh = next.Root().AddChild("Fresh").AddComponent<Manager>();
  next.Start();
  EXPECT_EQ(Manager::Instance, &fresh) << "a new scene gets its own manager";
}

}  // namespace
}  // namespace kt
