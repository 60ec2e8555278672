/*
 * Checks that a scene's object pool hands out, takes back and reuses objects built from templates.
 * The fixture gives the tests one scene, its pool, a parent to spawn under and a "Row" template
 * whose build function counts its runs. Tests tell a reused object from a new one by its address
 * and by that count, and read the order of events from a journal the probes write to. Journals are
 * compared whole, so a test clears the journal before the part it wants to look at.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using test::Journal;
using test::Probe;

class ObjectPoolTest : public testing::Test {
 protected:
  ObjectPoolTest() { scene.Step(Scene::kFixedStep); }
  void Frame() { scene.Step(Scene::kFixedStep); }

  // Order matters here: members are destroyed in reverse, so the journal outlives the scene whose
  // probes write to it, and pool and content are taken from a scene that already exists.
  Journal journal;
  Scene scene;
  ObjectPool& pool = scene.System<ObjectPool>();
  GameObject& content = scene.Root().AddChild("Content");
  int builds = 0;
  // The build function fills in a root it is given. Two probes, one on the root and one on a
  // child, let the journal show the order in which events travel through the subtree.
  ObjectTemplate row{"Row", [this](GameObject& root) {
                       ++builds;
                       root.Transform().Place({0, 0}, {0, 0}, {300, 40});
                       root.AddComponent<Probe>(journal);
                       root.AddChild("Text").AddComponent<Probe>(journal);
                     }};
};

TEST_F(ObjectPoolTest, SpawnBuildsFromTheTemplateUnderTheParent) {
  GameObject* first = pool.Spawn(row, content);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), &content);
  EXPECT_EQ(first->Name(), "Row");
  // Creation finishes for the whole subtree before anything is shown, and both go parent first.
  // Hiding, tested below, goes child first.
  EXPECT_EQ(journal, (Journal{"Row:created", "Text:created", "Row:shown", "Text:shown"}));
  GameObject* second = pool.Spawn(row, content);
  EXPECT_NE(first, second);
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(pool.Made(*first));
  EXPECT_EQ(content.ChildCount(), 2u);
}

TEST_F(ObjectPoolTest, ReleasedObjectIsKeptAndHandedOutAgainAsBuilt) {
  GameObject* object = pool.Spawn(row, content);
  Frame();
  // Three changes of two kinds: position and scale belong to the root transform, which is reset on
  // reuse, while the probe's value is component state, which is not. Whoever spawns must set such
  // state again.
  object->Transform().anchoredPosition = {500, 500};
  object->Transform().localScale = {2, 2};
  object->GetComponent<Probe>()->value = 9;
  journal.clear();

  pool.Release(*object);
  EXPECT_EQ(journal, (Journal{"Text:hidden", "Row:hidden"}));
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(content.ChildCount(), 0u);
  EXPECT_EQ(pool.KeptCount(row), 1u);
  Frame();
  EXPECT_EQ(scene.Find("ObjectPool/Row"), object) << "kept, not destroyed";

  journal.clear();
  GameObject& list = scene.Root().AddChild("List");
  GameObject* again = pool.Spawn(row, list);
  EXPECT_EQ(again, object);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(again->Parent(), &list);
  EXPECT_TRUE(again->ActiveInHierarchy());
  EXPECT_EQ(journal, (Journal{"Row:shown", "Text:shown"})) << "no second creation";
  EXPECT_EQ(again->Transform().anchoredPosition, (Vec2{0, 0})) << "the root transform as built";
  EXPECT_EQ(again->Transform().localScale, (Vec2{1, 1}));
  EXPECT_EQ(again->GetComponent<Probe>()->value, 9) << "the rest as it was left";
  EXPECT_EQ(pool.KeptCount(row), 0u);
  journal.clear();
  Frame();
  // The first-frame event already fired in the frame before the release, so with the per-frame
  // entries filtered out nothing may remain.
  EXPECT_EQ(test::WithoutFrames(journal), Journal{}) << "first frame ran once, long ago";
}

// Stocking builds one object a call, hidden and kept, up to the count asked for; what it built is
// handed out as a released object is: shown, never created twice, first frame once.
TEST_F(ObjectPoolTest, StockBuildsOneAtATimeToKeepUntilSpawned) {
  EXPECT_TRUE(pool.Stock(row, 2));
  EXPECT_EQ(journal, (Journal{"Row:created", "Text:created"})) << "kept hidden";
  EXPECT_TRUE(pool.Stock(row, 2));
  // Two are kept and two were asked for, so this call builds nothing and returns false. The true
  // results above each stand for one build.
  EXPECT_FALSE(pool.Stock(row, 2));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(pool.KeptCount(row), 2u);
  EXPECT_EQ(content.ChildCount(), 0u);

  journal.clear();
  GameObject* object = pool.Spawn(row, content);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(pool.Made(*object));
  EXPECT_TRUE(object->ActiveInHierarchy());
  EXPECT_EQ(pool.KeptCount(row), 1u);
  EXPECT_TRUE(pool.Stock(row, 2)) << "one handed out leaves room for one more";
  Frame();
  // The last Stock call adds the two created entries but no shown ones. Only the spawned object
  // gets its first frame, because the stocked one stays hidden.
  EXPECT_EQ(test::WithoutFrames(journal),
            (Journal{"Row:shown", "Text:shown", "Row:created", "Text:created", "Row:first", "Text:first"}));
  pool.Release(*object);
  // One left from stocking, one stocked since and one released make three. The count given to
  // Stock limits building, not how many released objects are kept.
  EXPECT_EQ(pool.KeptCount(row), 3u);
}

TEST_F(ObjectPoolTest, ReleasingAForeignObjectDestroysIt) {
  GameObject& foreign = content.AddChild("Foreign");
  foreign.AddComponent<Probe>(journal);
  Frame();
  journal.clear();
  pool.Release(foreign);
  // The object counts as destroyed at once, before the next frame runs.
  EXPECT_TRUE(foreign.IsDestroyed());
  Frame();
  EXPECT_EQ(test::WithoutFrames(journal), (Journal{"Foreign:hidden", "Foreign:destroyed"}));
  EXPECT_EQ(content.ChildCount(), 0u);
  EXPECT_FALSE(pool.Made(content));
}

TEST_F(ObjectPoolTest, ReleaseDuringAFrameIsSafeAndSpawnReusesAfterIt) {
  GameObject* object = pool.Spawn(row, content);
  Probe& driver = scene.Root().AddChild("Driver").AddComponent<Probe>(journal);
  Frame();
  driver.on["update"] = [&] {
    driver.on.erase("update");
    pool.Release(*object);
    // In the middle of a frame the released object may still be listed under its parent, so the
    // test asks only that each listed child is inactive. The child count is checked once the frame
    // is over.
    for (size_t i = 0; i < content.ChildCount(); ++i) EXPECT_FALSE(content.Child(i)->ActiveSelf());
  };
  Frame();
  EXPECT_EQ(content.ChildCount(), 0u);
  EXPECT_EQ(pool.Spawn(row, content), object);
}

TEST_F(ObjectPoolTest, ReleaseStopsTheTweensAndWaitsOfTheSubtree) {
  GameObject* object = pool.Spawn(row, content);
  int fired = 0;
  // One tween on the child, one delayed call and one scheduled wait on the root are pending at
  // release. None may fire later, since the object stays alive in the pool and could by then serve
  // another owner.
  scene.System<Tweener>().Scale(*object->Find("Text"), {3, 3}, 1).OnComplete([&] { ++fired; });
  scene.System<Tweener>().DelayedCall(*object, 0.5f, [&] { ++fired; });
  scene.System<Scheduler>().After(*object, 0.5f, [&] { ++fired; });
  pool.Release(*object);
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(object->Find("Text")->Transform().localScale, (Vec2{1, 1}));
}

TEST_F(ObjectPoolTest, ReleasingTwiceKeepsOneCopy) {
  GameObject* object = pool.Spawn(row, content);
  pool.Release(*object);
  pool.Release(*object);
  EXPECT_EQ(pool.KeptCount(row), 1u);
  EXPECT_EQ(pool.Spawn(row, content), object);
  // Had the second release stored the object again, two spawns would hand the same object to two
  // owners.
  EXPECT_NE(pool.Spawn(row, content), object);
}

TEST_F(ObjectPoolTest, KeptObjectsDestroyedElsewhereAreNotHandedOut) {
  GameObject* object = pool.Spawn(row, content);
  pool.Release(*object);
  scene.Find("ObjectPool")->Destroy();  // e.g. a screen clears everything under the root
  Frame();
  EXPECT_EQ(pool.KeptCount(row), 0u);
  GameObject* fresh = pool.Spawn(row, content);
  ASSERT_NE(fresh, nullptr);
  // The pool notices that its kept object is gone and builds a second one, where reuse would have
  // left the count at 1.
  EXPECT_EQ(builds, 2);
  pool.Release(*fresh);
  EXPECT_NE(scene.Find("ObjectPool/Row"), nullptr) << "a new holder";
}

TEST_F(ObjectPoolTest, TemplatesAreTellApartAndShareByCopy) {
  ObjectTemplate cell{"Cell", [](GameObject&) {}};
  ObjectTemplate sameRow = row;
  // Copies of a template are equal and share kept objects, so a row released through one is handed
  // out through the other.
  EXPECT_TRUE(sameRow == row);
  EXPECT_FALSE(cell == row);
  GameObject* object = pool.Spawn(row, content);
  pool.Release(*object);
  EXPECT_NE(pool.Spawn(cell, content), object);
  EXPECT_EQ(pool.Spawn(sameRow, content), object);
}

TEST_F(ObjectPoolTest, TemplateOfALiveObjectCopiesItAsItStands) {
  test::LogCapture log;
  GameObject& garbage = scene.Root().AddChild("Bottle");
  garbage.AddComponent<Probe>(journal).value = 1;
  const ObjectTemplate bottle = ObjectTemplate::CopyOf(garbage);
  // Changed after CopyOf but before Spawn: the piece gets 2, not 1, so the source is read at spawn
  // time.
  garbage.GetComponent<Probe>()->value = 2;
  GameObject* piece = pool.Spawn(bottle, content);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Name(), "Bottle");
  EXPECT_EQ(piece->GetComponent<Probe>()->value, 2);

  garbage.Destroy();
  EXPECT_EQ(pool.Spawn(bottle, content), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "copies an object that is gone"));
  pool.Release(*piece);
  // Reusing a kept piece needs no source, so it works even after the original is destroyed.
  EXPECT_EQ(pool.Spawn(bottle, content), piece) << "what it made before is still good";
}

TEST_F(ObjectPoolTest, TemplateThatBuildsNothingSpawnsNothing) {
  test::LogCapture log;
  const ObjectTemplate broken{"Broken", [](GameObject&) { throw std::runtime_error("missing art"); }};
  // An exception in the build function does not leave Spawn. The caller gets null, the log gets
  // the message, and no half-built object stays under the parent.
  EXPECT_EQ(pool.Spawn(broken, content), nullptr);
  EXPECT_EQ(pool.Spawn(ObjectTemplate(), content), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "missing art"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "could not spawn Broken"));
  EXPECT_EQ(content.ChildCount(), 0u);
}

}  // namespace
}  // namespace kt
