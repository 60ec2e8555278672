#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragDropList.h"
#include "engine/ui/Image.h"

namespace kt {
namespace {

// Two lists side by side: "From" at x 0..300 with two 100 px cards, "To" at x 600..900, and a
// plain picture at x 1200 that is no list.
struct TwoLists : ::testing::Test {
  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  DragDropList& from = MakeList("From", 0);
  DragDropList& to = MakeList("To", 600);
  std::vector<std::string> drops;
  Subscription listening = from.OnElementDropped.Subscribe([this](GameObject& element, DragDropList* target) {
    drops.push_back(element.Name() + " on " + (target ? target->Owner().Name() : std::string("nothing")));
  });

  DragDropList& MakeList(const std::string& name, float x) {
    GameObject& object = scene.Root().AddChild(name);
    object.Transform().Place({0, 0}, {x, 0}, {300, 200});
    object.AddComponent<Image>();
    return object.AddComponent<DragDropList>();
  }
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      GameObject& card = from.Owner().AddChild("Card" + std::to_string(i));
      card.Transform().Place({0, 0}, {i * 100.0f, 0}, {100, 200});
      card.AddComponent<Image>();
      card.AddComponent<Button>();
    }
    GameObject& picture = scene.Root().AddChild("Picture");
    picture.Transform().Place({0, 0}, {1200, 0}, {300, 200});
    picture.AddComponent<Image>();
    scene.Start();
  }
  // Pressed at `start`, moved in steps to `end`; released there unless held.
  void Drag(Vec2 start, Vec2 end, bool release = true) {
    input.PointerDown(start);
    for (int step = 1; step <= 4; ++step) {
      scene.Step(Scene::kFixedStep);
      input.PointerMove(start + (end - start) * (step / 4.0f));
    }
    if (release) input.PointerUp(end);
    scene.Step(Scene::kFixedStep);
  }
};

TEST_F(TwoLists, ADropReportsTheElementAndTheListUnderThePointer) {
  Drag({150, 100}, {700, 100});
  Drag({50, 100}, {1300, 100});
  Drag({50, 100}, {250, 100});
  Drag({150, 100}, {1000, 600});
  EXPECT_EQ(drops, (std::vector<std::string>{"Card1 on To", "Card0 on nothing", "Card0 on From",
                                             "Card1 on nothing"}));
  // The elements never move; the copies are gone.
  EXPECT_EQ(from.Owner().ChildCount(), 2u);
  EXPECT_EQ(scene.Find("Card0Dragged"), nullptr);
}

TEST_F(TwoLists, TheCopyFollowsThePointerWithoutTakingTheDropAndTheElementFades) {
  Drag({50, 100}, {650, 150}, false);
  GameObject* ghost = from.Ghost();
  ASSERT_NE(ghost, nullptr);
  // It moved as far as the pointer did, from where the element stands.
  const Vec2 moved = ghost->Transform().WorldPosition() - from.Owner().Child(0)->Transform().WorldPosition();
  EXPECT_NEAR(moved.x, 600, 0.01f);
  EXPECT_NEAR(moved.y, 50, 0.01f);
  // The pointer finds the list under the copy, not the copy.
  EXPECT_EQ(input.Raycast({650, 150}), &to.Owner());
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*from.Owner().Child(0)), from.draggedAlpha);
  input.PointerUp({650, 150});
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(drops, (std::vector<std::string>{"Card0 on To"}));
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*from.Owner().Child(0)), 1);
}

TEST_F(TwoLists, SwitchedOffOrHiddenItDragsAndReportsNothing) {
  from.SetDragEnabled(false);
  Drag({50, 100}, {700, 100});
  EXPECT_TRUE(drops.empty());
  from.SetDragEnabled(true);
  Drag({50, 100}, {700, 100}, false);
  ASSERT_TRUE(from.IsDragging());
  // Switched off or hidden in flight: the copy goes and the release reports nothing.
  from.Owner().SetActive(false);
  EXPECT_FALSE(from.IsDragging());
  input.PointerUp({700, 100});
  scene.Step(Scene::kFixedStep);
  EXPECT_TRUE(drops.empty());
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*from.Owner().Child(0)), 1);
}

}  // namespace
}  // namespace kt
