/*
 * Checks the horizontal and vertical layout groups by reading back the world rectangles of their
 * children. Tests that call Rebuild() check the arithmetic of padding, spacing, order, alignment
 * and fitting. Tests that step the scene check when a group lays out again by itself, and when it
 * leaves its children alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace kt {
namespace {

// A 600 x 200 row at (100, 100) with children 100, 50 and 150 px wide and 40 px tall.
struct Row : ::testing::Test {
  Scene scene;
  GameObject& row = MakeRow();
  HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
  // Initialised after `row`, because Child() adds to it, and after `layout`, so the group exists
  // before its children do.
  std::vector<GameObject*> children = {&Child("A", {100, 40}), &Child("B", {50, 40}), &Child("C", {150, 40})};

  GameObject& MakeRow() {
    GameObject& object = scene.Root().AddChild("Row");
    object.Transform().Place({0, 0}, {100, 100}, {600, 200});
    return object;
  }
  GameObject& Child(const char* name, Vec2 size) {
    GameObject& child = row.AddChild(name);
    child.Transform().sizeDelta = size;  // centred anchors and pivot, as a designer leaves them
    return child;
  }
  // Follows `children`, which keeps the order A, B, C even when the siblings are reordered or laid
  // out in reverse. Index 0 is therefore A, not the leftmost child.
  std::vector<float> Lefts() {
    std::vector<float> lefts;
    for (GameObject* child : children) lefts.push_back(child->Transform().WorldBounds().x);
    return lefts;
  }
  float Top(int i) { return children[i]->Transform().WorldBounds().y; }
};

TEST_F(Row, PlacesChildrenWithPaddingAndSpacing) {
  layout.spacing = 10;
  layout.padding = {20, 0, 5, 0};
  layout.Rebuild();
  // The first padding value is the left and the third the top: A starts at 100 + 20 = 120, B at
  // 120 + 100 + 10 = 230, C at 230 + 50 + 10 = 290.
  EXPECT_EQ(Lefts(), (std::vector<float>{120, 230, 290}));
  EXPECT_FLOAT_EQ(Top(0), 105);
}

TEST_F(Row, ReversedOrderPutsTheLastChildFirst) {
  layout.spacing = 10;
  layout.reverseArrangement = true;
  layout.Rebuild();
  // C comes first at 100, B follows at 100 + 150 + 10 = 260 and A at 260 + 50 + 10 = 320.
  EXPECT_EQ(Lefts(), (std::vector<float>{320, 260, 100}));
}

TEST_F(Row, AlignmentSharesOutTheFreeSpace) {
  struct Case {
    ChildAlignment alignment;
    float firstLeft;
    float top;
  };
  // 300 px of children in 600 px; 160 px free across.
  const Case cases[] = {
      {ChildAlignment::UpperLeft, 100, 100},
      {ChildAlignment::MiddleCenter, 250, 180},
      {ChildAlignment::LowerRight, 400, 260},
  };
  // The centre takes half of the free space, 100 + 150 = 250 and 100 + 80 = 180; the lower right
  // takes all of it, 400 and 260.
  for (const Case& c : cases) {
    layout.childAlignment = c.alignment;
    layout.Rebuild();
    EXPECT_FLOAT_EQ(Lefts()[0], c.firstLeft) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(Top(0), c.top) << static_cast<int>(c.alignment);
  }
}

TEST_F(Row, LaysOutAgainOnlyWhenSomethingItDependsOnChanges) {
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(Lefts(), (std::vector<float>{100, 200, 250}));

  // A tween moving a child is left alone.
  children[1]->Transform().anchoredPosition.y += 30;
  scene.Step(Scene::kFixedStep);
  // The 30 px shift outlives the step, so a child's position is not among the things that trigger
  // a new layout.
  EXPECT_FLOAT_EQ(Top(1), 130);

  children[0]->SetActive(false);  // the others close up
  scene.Step(Scene::kFixedStep);
  EXPECT_FLOAT_EQ(Lefts()[1], 100);
  // The new layout, set off by hiding A, also puts B back to the top, so a shift made from outside
  // lasts only until the next one.
  EXPECT_FLOAT_EQ(Top(1), 100);

  children[0]->SetActive(true);
  children[0]->Transform().sizeDelta.x = 20;
  scene.Step(Scene::kFixedStep);
  // A is now 20 px wide, so B starts at 120 and C at 120 + 50 = 170. D then follows at 170 + 150 =
  // 320.
  EXPECT_EQ(Lefts(), (std::vector<float>{100, 120, 170}));

  children.push_back(&Child("D", {10, 40}));
  scene.Step(Scene::kFixedStep);
  EXPECT_FLOAT_EQ(Lefts()[3], 320);
}

TEST_F(Row, LaysOutAgainWhenChildrenMoveOrGoOrItsOwnSizeChanges) {
  layout.childAlignment = ChildAlignment::UpperRight;
  scene.Step(Scene::kFixedStep);
  EXPECT_EQ(Lefts(), (std::vector<float>{400, 500, 550}));

  children[2]->SetSiblingIndex(0);
  scene.Step(Scene::kFixedStep);
  // In sibling order C stands at 400, A at 400 + 150 = 550 and B at 550 + 100 = 650.
  EXPECT_EQ(Lefts(), (std::vector<float>{550, 650, 400}));

  children[0]->Destroy();
  // The pointer to A leaves the list before Lefts() could follow it to a destroyed object.
  children.erase(children.begin());
  scene.Step(Scene::kFixedStep);
  // B and C take 200 px and end at the row's right edge, 700, so C starts at 500 and B at 650.
  EXPECT_EQ(Lefts(), (std::vector<float>{650, 500})) << "C closes up once A is gone";

  row.Transform().sizeDelta.x = 500;
  scene.Step(Scene::kFixedStep);
  // The right edge moved from 700 to 600 and both children follow it by 100 px.
  EXPECT_EQ(Lefts(), (std::vector<float>{550, 400}));
}

TEST_F(Row, FittingResizesTheRowToItsChildren) {
  row.Transform().Place({0, 0.5f}, {100, 100}, {600, 200});  // grows to the right from its left edge
  layout.fitToChildren = true;
  layout.spacing = 10;
  layout.padding = {5, 5, 0, 0};
  layout.Rebuild();
  // Padding, children and gaps add up: 5 + 100 + 10 + 50 + 10 + 150 + 5 = 330.
  EXPECT_FLOAT_EQ(row.Transform().Size().x, 330);
  EXPECT_FLOAT_EQ(row.Transform().WorldBounds().x, 100);
  EXPECT_EQ(Lefts(), (std::vector<float>{105, 215, 275}));
}

TEST(Column, StacksChildrenTopToBottomOrReversed) {
  Scene scene;
  GameObject& column = scene.Root().AddChild("Column");
  column.Transform().Place({0, 0}, {0, 0}, {300, 900});
  auto& layout = column.AddComponent<VerticalLayoutGroup>();
  layout.spacing = 20;
  layout.childAlignment = ChildAlignment::UpperCenter;
  std::vector<GameObject*> cells;
  for (float height : {100.0f, 200.0f}) {
    GameObject& cell = column.AddChild("Cell");
    cell.Transform().sizeDelta = {100, height};
    cells.push_back(&cell);
  }
  layout.Rebuild();
  // Centred across the column: (300 - 100) / 2 = 100. The second cell starts below the first and
  // the gap, at 100 + 20 = 120.
  EXPECT_EQ(cells[0]->Transform().WorldBounds(), (Rect{100, 0, 100, 100}));
  EXPECT_EQ(cells[1]->Transform().WorldBounds(), (Rect{100, 120, 100, 200}));

  layout.reverseArrangement = true;
  layout.Rebuild();
  EXPECT_FLOAT_EQ(cells[1]->Transform().WorldBounds().y, 0);
  // The 200 px cell is on top now, so the other starts at 200 + 20 = 220.
  EXPECT_FLOAT_EQ(cells[0]->Transform().WorldBounds().y, 220);
}

}  // namespace
}  // namespace kt
