/*
 * Checks which object InputSystem hands a press, click or drag to, and in what order the calls
 * arrive. Tests lay out rectangles in a Scene, attach recording or counting components, feed
 * pointer events straight into InputSystem and then compare what was heard. Recorders write object
 * name and event into one journal, so a single comparison covers both receiver and order. Results
 * are read right after the input calls, without stepping the scene, so delivery has to be
 * immediate; the test that destroys an object is the one that steps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using Journal = std::vector<std::string>;

// Records every pointer event it receives, tagged with its object's name.
class Recorder : public Component, public PressHandler, public ClickHandler, public DragHandler {
 public:
  explicit Recorder(Journal& journal) : journal_(journal) {}

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent& event) override {
    Note("drag");
    dragged += event.delta;
  }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }

  Vec2 dragged;

 private:
  void Note(const char* what) { journal_.push_back(Owner().Name() + ":" + what); }
  Journal& journal_;
};

// Takes clicks and nothing else, so presses and drags bubble past it.
class ClickCounter : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
  int clicks = 0;
};

// The rectangle is relative to the parent: a child at 0, 0 in a parent at 100, 100 starts at 100,
// 100 on the canvas.
GameObject& Place(GameObject& parent, const std::string& name, Rect rect) {
  GameObject& object = parent.AddChild(name);
  object.Transform().Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
  return object;
}

struct Routing : ::testing::Test {
  // Declared before input, which is initialised from it; members are built in this order.
  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  Journal journal;

  void Tap(Vec2 at) {
    input.PointerDown(at);
    input.PointerUp(at);
  }
  // Steps start at 1, so the first move already leaves the start and the last one lands on the
  // end. The release there adds no further movement: 100 to 40 in three steps moves to 80, 60 and
  // 40.
  void Drag(Vec2 from, Vec2 to, int steps) {
    input.PointerDown(from);
    for (int i = 1; i <= steps; ++i) input.PointerMove(Lerp(from, to, static_cast<float>(i) / steps));
    input.PointerUp(to);
  }
};

TEST_F(Routing, TheTopmostObjectTakesTheTap) {
  Place(scene.Root(), "Under", {0, 0, 200, 200}).AddComponent<Recorder>(journal);
  GameObject& over = Place(scene.Root(), "Over", {100, 100, 200, 200});
  over.AddComponent<Recorder>(journal);
  Place(over, "Child", {0, 0, 50, 50}).AddComponent<Recorder>(journal);

  Tap({120, 120});  // inside the child, which is drawn over its parent
  Tap({180, 180});  // outside the child: its parent
  Tap({50, 50});    // only the first sibling is there
  Tap({1000, 1000});

  EXPECT_EQ(journal, (Journal{"Child:down", "Child:up", "Child:click", "Over:down", "Over:up", "Over:click",
                              "Under:down", "Under:up", "Under:click"}));
}

TEST_F(Routing, AnOverlayStopsWhatLiesBeneathUnlessItLetsInputThrough) {
  struct Case {
    const char* name;
    void (*setUp)(GameObject& overlay);
    bool townClicked;
  };
  const Case cases[] = {
      {"image blocker", [](GameObject& o) { o.AddComponent<Image>(); }, false},
      {"invisible blocker",
       [](GameObject& o) {
         // Visibility does not decide the hit: with both alphas at 0 the image still blocks.
         o.AddComponent<Image>().color.a = 0;
         o.AddComponent<CanvasGroup>().alpha = 0;
       },
       false},
      {"image that is no raycast target",
       [](GameObject& o) { o.AddComponent<Image>().raycastTarget = false; }, true},
      {"group that lets input through",
       [](GameObject& o) {
         o.AddComponent<CanvasGroup>().blocksRaycasts = false;
         // The picture fills the overlay and would block by itself, so the case shows that the
         // group's setting reaches its children.
         o.AddChild("Picture").AddComponent<Image>().Owner().Transform().Stretch();
       },
       true},
      {"disabled image", [](GameObject& o) { o.AddComponent<Image>().SetEnabled(false); }, true},
      {"inactive blocker",
       [](GameObject& o) {
         o.AddComponent<Image>();
         o.SetActive(false);
       },
       true},
      {"nothing on it", [](GameObject&) {}, true},
  };
  for (const Case& c : cases) {
    // Hides the fixture's scene, so that no overlay of an earlier case is left to catch the tap.
    Scene scene;
    InputSystem& input = scene.System<InputSystem>();
    auto& town = Place(scene.Root(), "Town", {0, 0, 1920, 1080}).AddComponent<ClickCounter>();
    c.setUp(Place(scene.Root(), "Overlay", {0, 0, 1920, 1080}));
    input.PointerDown({500, 500});
    input.PointerUp({500, 500});
    EXPECT_EQ(town.clicks, c.townClicked ? 1 : 0) << c.name;
  }
}

TEST_F(Routing, InactiveObjectsAndDisabledComponentsGetNothing) {
  GameObject& town = Place(scene.Root(), "Town", {0, 0, 1920, 1080});
  auto& townClicks = town.AddComponent<ClickCounter>();
  GameObject& hidden = Place(town, "Hidden", {0, 0, 100, 100});
  hidden.AddComponent<Recorder>(journal);
  hidden.SetActive(false);
  GameObject& parentHidden = Place(town, "ParentHidden", {200, 0, 100, 100});
  Place(parentHidden, "Inner", {0, 0, 100, 100}).AddComponent<Recorder>(journal);
  parentHidden.SetActive(false);
  GameObject& disabled = Place(town, "Disabled", {400, 0, 100, 100});
  // The image stays enabled and gives the tap something to hit on this object, even with its
  // recorder switched off.
  disabled.AddComponent<Image>();
  disabled.AddComponent<Recorder>(journal).SetEnabled(false);

  Tap({50, 50});
  Tap({250, 50});
  EXPECT_EQ(townClicks.clicks, 2);  // the inactive ones are not there at all
  Tap({450, 50});                   // the disabled recorder hears nothing; the click bubbles on
  EXPECT_EQ(townClicks.clicks, 3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Routing, ATapOnAButtonsLabelClicksTheButton) {
  GameObject& object = Place(scene.Root(), "Buy", {100, 100, 300, 120});
  object.AddComponent<Image>();
  auto& button = object.AddComponent<Button>();
  GameObject& caption = Place(object, "Caption", {0, 0, 300, 120});
  caption.AddComponent<Label>("Buy").raycastTarget = true;
  int clicks = 0;
  auto subscription = button.OnClick.Subscribe([&] { ++clicks; });

  // The caption covers the whole button and is hit first; the click reaches the button by bubbling
  // up from it.
  EXPECT_EQ(input.Raycast({200, 150}), &caption);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);

  button.interactable = false;
  Tap({200, 150});
  // The group is disabled before the button is enabled again, so the third tap is held back by the
  // group alone, as the second was by the button's own flag.
  object.AddComponent<CanvasGroup>().interactable = false;
  button.interactable = true;
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AClickNeedsPressAndReleaseOnTheSameHandler) {
  Place(scene.Root(), "A", {0, 0, 100, 100}).AddComponent<Recorder>(journal);
  Place(scene.Root(), "B", {0, 100, 100, 100}).AddComponent<Recorder>(journal);
  input.dragThreshold = 1000;  // no drag: only where the release lands matters

  // Pressed on A and released on B, 100 further along: B hears nothing as it was never pressed,
  // and A gets its up but no click.
  input.PointerDown({50, 50});
  input.PointerMove({50, 150});
  input.PointerUp({50, 150});

  EXPECT_EQ(journal, (Journal{"A:down", "A:up"}));  // the release goes to the one pressed
}

TEST_F(Routing, MovingPastTheThresholdTurnsATapIntoADrag) {
  struct Case {
    float distance;
    bool clicked;
  };
  // The values close in on the default threshold of 10: 9.9 is still a tap, while exactly 10 is
  // already a drag.
  const Case cases[] = {{0, true}, {5, true}, {9.9f, true}, {10, false}, {40, false}};
  for (const Case& c : cases) {
    // The journal belongs to the fixture and outlives each case's scene, so it has to be emptied.
    journal.clear();
    Scene scene;
    InputSystem& input = scene.System<InputSystem>();
    Place(scene.Root(), "Card", {0, 0, 400, 400}).AddComponent<Recorder>(journal);
    input.PointerDown({100, 100});
    input.PointerMove({100 + c.distance, 100});
    input.PointerUp({100 + c.distance, 100});
    const Journal tap{"Card:down", "Card:up", "Card:click"};
    // The move that crosses the threshold brings both begin and drag, and the drag ends before the
    // press does.
    const Journal drag{"Card:down", "Card:begin", "Card:drag", "Card:end", "Card:up"};
    EXPECT_EQ(journal, c.clicked ? tap : drag) << c.distance;
  }
}

TEST_F(Routing, DragDeltasAddUpToThePointersMovement) {
  auto& card = Place(scene.Root(), "Card", {0, 0, 400, 400}).AddComponent<Recorder>(journal);
  input.PointerDown({100, 100});
  input.PointerMove({103, 101});  // below the threshold
  input.PointerMove({130, 90});   // past it
  input.PointerMove({180, 240});
  input.PointerUp({185, 250});  // a last bit of movement at the release itself

  EXPECT_EQ(journal, (Journal{"Card:down", "Card:begin", "Card:drag", "Card:drag", "Card:drag", "Card:end",
                              "Card:up"}));
  // Counted from the press at 100, 100 to the release at 185, 250: 85 and 150. The 3 and 1 moved
  // below the threshold are part of it, and the third drag entry comes from the release.
  EXPECT_FLOAT_EQ(card.dragged.x, 85);
  EXPECT_FLOAT_EQ(card.dragged.y, 150);
}

TEST_F(Routing, DragsBubbleToTheNearestDragHandlerAndCancelTheClick) {
  // A button inside a scrolling strip: a tap clicks the button, a swipe drags the strip.
  GameObject& strip = Place(scene.Root(), "Strip", {0, 0, 1000, 200});
  auto& stripRecorder = strip.AddComponent<Recorder>(journal);
  auto& button = Place(strip, "Item", {0, 0, 200, 200}).AddComponent<ClickCounter>();

  Tap({100, 100});
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(journal, (Journal{"Strip:down", "Strip:up"}));

  journal.clear();
  // Each of the three moves covers 20, so the first already passes the threshold and each one
  // gives a drag entry.
  Drag({100, 100}, {40, 100}, 3);
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(journal, (Journal{"Strip:down", "Strip:begin", "Strip:drag", "Strip:drag", "Strip:drag",
                              "Strip:end", "Strip:up"}));
  EXPECT_FLOAT_EQ(stripRecorder.dragged.x, -60);
}

TEST_F(Routing, PointersAreTrackedApart) {
  auto& left = Place(scene.Root(), "Left", {0, 0, 500, 500}).AddComponent<Recorder>(journal);
  Place(scene.Root(), "Right", {1000, 0, 500, 500}).AddComponent<Recorder>(journal);

  input.PointerDown({100, 100}, 1);
  input.PointerDown({1100, 100}, 2);
  input.PointerMove({160, 100}, 1);
  // Pointer 2 has not moved, so it clicks although pointer 1 is in the middle of a drag.
  input.PointerUp({1100, 100}, 2);
  input.PointerUp({160, 100}, 1);

  EXPECT_EQ(journal, (Journal{"Left:down", "Right:down", "Left:begin", "Left:drag", "Right:up", "Right:click",
                              "Left:end", "Left:up"}));
  EXPECT_FLOAT_EQ(left.dragged.x, 60);
  EXPECT_FALSE(input.IsPressed(1));
}

TEST_F(Routing, ACancelledPressEndsItsDragWithoutAClick) {
  Place(scene.Root(), "Card", {0, 0, 400, 400}).AddComponent<Recorder>(journal);
  input.PointerDown({100, 100});
  input.PointerMove({150, 100});
  input.CancelAll();
  input.PointerUp({150, 100});  // a release that comes anyway finds no press

  input.PointerDown({100, 100});
  // A second down on a held pointer first closes the old press with an up and no click, then
  // starts a new one; hence the up and down at the journal's end.
  input.PointerDown({100, 100});  // the release of the first press was lost

  EXPECT_EQ(journal, (Journal{"Card:down", "Card:begin", "Card:drag", "Card:end", "Card:up", "Card:down",
                              "Card:up", "Card:down"}));
}

TEST_F(Routing, PositionsThatAreNotNumbersTapNothing) {
  Place(scene.Root(), "Card", {0, 0, 400, 400}).AddComponent<Recorder>(journal);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  test::LogCapture log;
  // No press starts here, so the release after it has nothing to end.
  input.PointerDown({nan, 10});
  input.PointerUp({nan, 10});
  input.PointerDown({100, 100});
  // Dropped without starting a drag; the press stays open until the release.
  input.PointerMove({nan, nan});
  input.PointerUp({100, nan});  // ends the press without a click
  EXPECT_EQ(journal, (Journal{"Card:down", "Card:up"}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "not a number"));
}

TEST_F(Routing, RotatedScaledAndMaskedRectanglesAreHitWhereTheyAreDrawn) {
  GameObject& diamond = scene.Root().AddChild("Diamond");
  diamond.Transform().Place({0, 0}, {500, 500}, {100, 100});
  // With the pivot in the middle, 500, 500 is the centre it turns around. Half the diagonal is
  // about 70.7, so a point 65 from the centre along y is inside, whereas 545, 545 is outside
  // because 45 + 45 exceeds 70.7.
  diamond.Transform().pivot = {0.5f, 0.5f};
  diamond.Transform().localRotation = 45;
  diamond.AddComponent<Image>();
  EXPECT_EQ(input.Raycast({500, 500}), &diamond);
  EXPECT_EQ(input.Raycast({500, 565}), &diamond);  // a tip of the diamond, outside the unrotated box
  EXPECT_EQ(input.Raycast({545, 545}), nullptr);   // a corner of the unrotated box

  // A zero scale leaves no area, so even the centre is not hit.
  diamond.Transform().localScale = {0, 0};
  EXPECT_EQ(input.Raycast({500, 500}), nullptr);

  GameObject& viewport = Place(scene.Root(), "Viewport", {0, 0, 300, 100});
  viewport.AddComponent<RectMask>();
  // Spans 250 to 350 while the viewport ends at 300, so 280 hits it and 320, though within the
  // item, is masked.
  GameObject& item = Place(viewport, "Item", {250, 0, 100, 100});
  item.AddComponent<Image>();
  EXPECT_EQ(input.Raycast({280, 50}), &item);
  EXPECT_EQ(input.Raycast({320, 50}), nullptr);  // scrolled out of the viewport
}

TEST_F(Routing, AHandlerThatThrowsIsLoggedAndInputGoesOn) {
  struct Faulty : Component, ClickHandler {
    void OnPointerClick(const PointerEvent&) override { throw std::runtime_error("broken handler"); }
  };
  Place(scene.Root(), "Faulty", {0, 0, 100, 100}).AddComponent<Faulty>();
  auto& fine = Place(scene.Root(), "Fine", {200, 0, 100, 100}).AddComponent<ClickCounter>();
  test::LogCapture log;

  // The exception must stay inside the input call: if it came out of this tap, the second tap
  // would never run.
  Tap({50, 50});
  Tap({250, 50});

  EXPECT_TRUE(log.Has(LogLevel::Error, "broken handler"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Faulty"));
  EXPECT_EQ(fine.clicks, 1);
}

TEST_F(Routing, AnObjectDestroyedMidPressGetsNoMoreEvents) {
  struct SelfDestroying : Component, PressHandler, ClickHandler {
    // Asks for destruction while the press is still being delivered; the object lives on until the
    // step below.
    void OnPointerDown(const PointerEvent&) override { Owner().Destroy(); }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent&) override { ++ups; }
    int ups = 0;
  };
  Place(scene.Root(), "Doomed", {0, 0, 100, 100}).AddComponent<SelfDestroying>();
  scene.Step(Scene::kFixedStep);

  input.PointerDown({50, 50});
  scene.Step(Scene::kFixedStep);  // the object goes at the end of this frame
  input.PointerUp({50, 50});      // must not touch the destroyed component

  EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

}  // namespace
}  // namespace kt
