#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"

namespace kt {
namespace {

// Records every hook it receives, tagged with its object's name, into a shared journal.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void OnCreated() override { Note("created"); }
  void OnShown() override { Note("shown"); }
  void OnHidden() override { Note("hidden"); }
  void OnFirstFrame() override { Note("first"); }
  void OnUpdate(float) override { Note("update"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* hook) { journal_.push_back(Owner().Name() + ":" + hook); }
  std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, SceneStartRunsEveryCreationBeforeAnyFirstFrame) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  a.AddComponent<Probe>(journal);
  a.AddChild("B").AddComponent<Probe>(journal);
  GameObject& hidden = scene.Root().AddChild("C");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(journal);

  scene.Start();
  scene.Step(Scene::kFixedStep);

  EXPECT_EQ(journal, (Journal{"A:created", "B:created", "C:created", "A:shown", "B:shown", "A:first",
                              "B:first", "A:update", "B:update"}));
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
  Journal journal;
  Scene scene;
  GameObject& a = scene.Root().AddChild("A");
  a.AddComponent<Probe>(journal);
  a.AddChild("B").AddComponent<Probe>(journal);
  scene.Step(Scene::kFixedStep);
  journal.clear();

  a.Destroy();
  EXPECT_EQ(scene.Find("A"), nullptr);
  EXPECT_TRUE(journal.empty());
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(journal, (Journal{"B:hidden", "A:hidden", "B:destroyed", "A:destroyed"}));
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

class Manager : public SingleInstance<Manager> {};

TEST(Lifecycle, SecondInstanceDestroysItsOwnObject) {
  Scene scene;
  scene.Root().AddChild("First").AddComponent<Manager>();
  scene.Root().AddChild("Second").AddComponent<Manager>();
  scene.Step(Scene::kFixedStep);
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(Manager::Instance->Owner().Name(), "First");
  EXPECT_EQ(scene.Find("Second"), nullptr);
}

}  // namespace
}  // namespace kt
