/*
 * Copies object trees with ObjectCopier and checks values, references, hooks and what is left out.
 * A copy starts outside any scene, and its probes write to the shared journal once it is added to
 * one. References are first cloned as they are and then remapped, so those pointing inside the
 * copied subtree move to the copies and the others keep their target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/pool/ObjectCopier.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using test::Journal;
using test::Probe;

// A component that points at objects and components, as a panel points at its parts.
struct Pointer : Component {
  int count = 0;
  Ref<GameObject> object;
  Ref<Probe> probe;
  Ref<Pointer> pointer;

  // The cloned references still point at the originals. A member forgotten here would keep its
  // default value in every copy.
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Pointer>();
    copy->count = count;
    copy->object = object;
    copy->probe = probe;
    copy->pointer = pointer;
    return copy;
  }
  // Must cover every reference member, as one left out would make the copy point back into the
  // original tree.
  void RemapReferences(const CopyMap& copies) override {
    object.Remap(copies);
    probe.Remap(copies);
    pointer.Remap(copies);
  }
};

// Does not override Clone, which is what makes the copier leave it out with a warning.
struct NotCopyable : Component {};

class ObjectCopierTest : public testing::Test {
 protected:
  // Declared before the scene and therefore destroyed after it, so the journal outlives the probes
  // that write to it.
  Journal journal;
  Scene scene;
};

TEST_F(ObjectCopierTest, CopyKeepsCurrentValues) {
  GameObject& card = scene.Root().AddChild("Card");
  card.Transform().Place({0.5f, 1}, {12, -30}, {200, 80});
  card.Transform().localScale = {0.6f, 0.6f};
  card.Transform().localRotation = 15;
  Probe& probe = card.AddComponent<Probe>(journal);
  probe.value = 42;
  card.AddChild("Badge").SetActive(false);
  Probe& disabled = card.AddChild("Text").AddComponent<Probe>(journal);
  disabled.SetEnabled(false);
  // Lets the originals' own hooks run now, so that they cannot mix with the copy's entries after
  // the journal is cleared.
  scene.Step(Scene::kFixedStep);

  std::unique_ptr<GameObject> copy = ObjectCopier::Copy(card);
  EXPECT_EQ(copy->Name(), "Card");
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->GetScene(), nullptr);
  EXPECT_EQ(copy->Transform().anchorMin, (Vec2{0.5f, 1}));
  EXPECT_EQ(copy->Transform().anchoredPosition, (Vec2{12, -30}));
  EXPECT_EQ(copy->Transform().sizeDelta, (Vec2{200, 80}));
  EXPECT_EQ(copy->Transform().localScale, (Vec2{0.6f, 0.6f}));
  EXPECT_EQ(copy->Transform().localRotation, 15);
  ASSERT_NE(copy->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->value, 42);
  EXPECT_NE(copy->GetComponent<Probe>(), &probe);
  EXPECT_FALSE(copy->Find("Badge")->ActiveSelf());
  EXPECT_FALSE(copy->Find("Text")->GetComponent<Probe>()->Enabled());

  journal.clear();
  GameObject& placed = scene.Root().AddChild(std::move(copy));
  // Text is created but not shown because its probe was copied as disabled, and Badge has no probe
  // to write anything.
  EXPECT_EQ(journal, (Journal{"Card:created", "Text:created", "Card:shown"})) << "hooks run as it joins";
  EXPECT_EQ(placed.Transform().WorldPosition(), card.Transform().WorldPosition());
}

TEST_F(ObjectCopierTest, ReferencesInsideTheSubtreeFollowTheCopy) {
  GameObject& outside = scene.Root().AddChild("Outside");
  Probe& outsideProbe = outside.AddComponent<Probe>(journal);
  GameObject& panel = scene.Root().AddChild("Panel");
  Pointer& root = panel.AddComponent<Pointer>();
  GameObject& label = panel.AddChild("Label");
  label.AddComponent<Probe>(journal);
  Probe& second = label.AddComponent<Probe>(journal);
  Pointer& inner = label.AddComponent<Pointer>();
  root.object = label;
  root.probe = second;  // the second probe on its object: the copy must pick the second too
  root.pointer = inner;
  root.count = 3;
  inner.object = outside;
  inner.probe = outsideProbe;
  // Closes a circle between the two pointers, so the references cannot all be settled while the
  // objects are copied one by one from the top.
  inner.pointer = root;

  GameObject& copy = ObjectCopier::CopyInto(panel, scene.Root());
  const Pointer& copiedRoot = *copy.GetComponent<Pointer>();
  GameObject* copiedLabel = copy.Find("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_EQ(copiedRoot.count, 3);
  EXPECT_EQ(copiedRoot.object.Get(), copiedLabel);
  // Components keep their order, so index 1 is the copy of the second probe. A lookup by type
  // alone would find the first.
  EXPECT_EQ(copiedRoot.probe.Get(), copiedLabel->Components()[1].get());
  EXPECT_EQ(copiedRoot.pointer.Get(), copiedLabel->GetComponent<Pointer>());

  const Pointer& copiedInner = *copiedLabel->GetComponent<Pointer>();
  EXPECT_EQ(copiedInner.object.Get(), &outside) << "a reference out of the subtree stays";
  EXPECT_EQ(copiedInner.probe.Get(), &outsideProbe);
  EXPECT_EQ(copiedInner.pointer.Get(), &copiedRoot);

  EXPECT_EQ(root.object.Get(), &label) << "the original is untouched";
  EXPECT_EQ(inner.pointer.Get(), &root);
}

TEST_F(ObjectCopierTest, RefAnswersNullOnceItsObjectIsGone) {
  GameObject& target = scene.Root().AddChild("Target");
  Probe& probe = target.AddComponent<Probe>(journal);
  Ref<GameObject> object = target;
  Ref<Probe> component = probe;
  Ref<Probe> empty;
  EXPECT_TRUE(object);
  EXPECT_EQ(component->value, 0);
  target.Destroy();
  // The references are checked after a step, once the destroyed object has been removed.
  scene.Step(Scene::kFixedStep);
  EXPECT_FALSE(object);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_EQ(empty.Get(), nullptr);
  // Remapping an empty reference, or one whose target is gone, must be harmless and leave it null.
  empty.Remap(CopyMap{});
  component.Remap(CopyMap{});
  EXPECT_EQ(component.Get(), nullptr);
}

TEST_F(ObjectCopierTest, LeavesOutWhatCannotBeCopiedOrIsDestroyed) {
  test::LogCapture log;
  GameObject& tray = scene.Root().AddChild("Tray");
  tray.AddComponent<NotCopyable>();
  tray.AddComponent<Probe>(journal);
  // No step runs between Destroy and Copy, so the copier itself has to skip an object that is
  // already marked for removal.
  tray.AddChild("Doomed").Destroy();
  tray.AddChild("Kept");
  std::unique_ptr<GameObject> copy = ObjectCopier::Copy(tray);
  EXPECT_EQ(copy->Components().size(), 1u);
  EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(copy->ChildCount(), 1u);
  EXPECT_NE(copy->Find("Kept"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "A component of Tray cannot be copied"));
}

}  // namespace
}  // namespace kt
