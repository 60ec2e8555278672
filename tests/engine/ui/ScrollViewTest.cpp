/*
 * Checks a horizontal scroll view: how a position from 0 to 1 maps to the content's left edge, how
 * drags move the content and stop at the ends, and that cards outside the viewport take no taps.
 * The content's width is not set by hand but comes from a layout group that fits itself to the
 * cards, so scrolling and layout are tested together.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace kt {
namespace {

// A 400 px viewport at x 100 over a strip laid out from eight 100 px cards (800 px wide).
struct Strip : ::testing::Test {
  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  GameObject& view = MakeView();
  ScrollView& scroll = view.AddComponent<ScrollView>();
  GameObject& content = view.AddChild("Content");
  std::vector<float> changes;
  Subscription listening = scroll.OnValueChanged.Subscribe([this](float p) { changes.push_back(p); });

  GameObject& MakeView() {
    GameObject& object = scene.Root().AddChild("View");
    object.Transform().Place({0, 0}, {100, 100}, {400, 150});
    object.AddComponent<Image>();
    object.AddComponent<RectMask>();
    return object;
  }
  void SetUp() override {
    // Starts without any width; fitting to the eight cards makes it 800 px.
    content.Transform().Place({0, 0}, {0, 0}, {0, 150});
    auto& layout = content.AddComponent<HorizontalLayoutGroup>();
    layout.fitToChildren = true;
    for (int i = 0; i < 8; ++i) content.AddChild("Card").Transform().sizeDelta = {100, 150};
    scroll.content = &content;
  }
  float ContentLeft() const { return content.Transform().WorldBounds().x; }
};

TEST_F(Strip, NormalisedPositionMapsToTheContentsLeftEdge) {
  struct Case {
    float position;
    float left;
  };
  const Case cases[] = {{0, 100}, {1, -300}, {0.5f, -100}, {0.25f, 0}};
  for (const Case& c : cases) {
    // No step has run since SetUp(), so the fitted width must already count here. The left edge is
    // 100 - position x (800 - 400): 0.25 gives 0 and 1 gives -300.
    scroll.SetHorizontalNormalizedPosition(c.position);
    EXPECT_FLOAT_EQ(ContentLeft(), c.left) << c.position;
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), c.position, 1e-5f);
  }
  EXPECT_EQ(changes.size(), 3u);  // it starts at 0, so the first case moves nothing
  scroll.SetHorizontalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());  // not a number: ignored
  // Still where the last case, 0.25, left it.
  EXPECT_FLOAT_EQ(ContentLeft(), 0);
}

TEST_F(Strip, DraggingScrollsAndStopsAtTheEnds) {
  input.PointerDown({400, 150});
  input.PointerMove({300, 150});
  EXPECT_FLOAT_EQ(ContentLeft(), 0);
  // The pointer went 100 px to the left, and 100 of the 400 px that can be scrolled is 0.25.
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-5f);
  // No steps run between the moves, so the content has to follow each one at once.
  input.PointerMove({-900, 150});  // far past the right end
  EXPECT_FLOAT_EQ(ContentLeft(), -300);
  input.PointerMove({2000, 150});  // and past the left end
  input.PointerUp({2000, 150});
  EXPECT_FLOAT_EQ(ContentLeft(), 100);
}

TEST_F(Strip, CardsScrolledOutOfTheViewportTakeNoTaps) {
  for (size_t i = 0; i < content.ChildCount(); ++i) content.Child(i)->AddComponent<Image>();
  scroll.SetHorizontalNormalizedPosition(0);
  EXPECT_EQ(input.Raycast({150, 150}), content.Child(0));
  // At position 0 card 4 covers x 500..600, just past the viewport's right edge at 500.
  EXPECT_EQ(input.Raycast({550, 150}), nullptr);  // card 4 lies there, outside the viewport
  scroll.SetHorizontalNormalizedPosition(1);
  // At position 1 the content starts at -300, so card 7 covers x 400..500.
  EXPECT_EQ(input.Raycast({450, 150}), content.Child(7));
}

TEST_F(Strip, NarrowContentDoesNotDragButCanSitAtEitherEnd) {
  while (content.ChildCount() > 2) content.Child(content.ChildCount() - 1)->Destroy(), scene.Step(0);
  scene.Step(Scene::kFixedStep);
  input.PointerDown({150, 150});
  input.PointerMove({350, 150});
  input.PointerUp({350, 150});
  // Two cards make 200 px in a 400 px viewport, so there is nothing to scroll and the 200 px drag
  // leaves the content in place.
  EXPECT_FLOAT_EQ(ContentLeft(), 100);
  scroll.SetHorizontalNormalizedPosition(1);  // right-to-left lists start at the right
  // The same formula holds with negative room: 100 - 1 x (200 - 400) = 300 for the left edge, and
  // 300 + 200 = 500 for the right.
  EXPECT_FLOAT_EQ(content.Transform().WorldBounds().Right(), 500);
}

TEST(ScrollViewAlone, WithoutContentItDoesNothing) {
  Scene scene;
  auto& scroll = scene.Root().AddChild("View").AddComponent<ScrollView>();
  scroll.SetHorizontalNormalizedPosition(1);
  // Without content the position reads 0, whatever was set before.
  EXPECT_EQ(scroll.HorizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace kt
