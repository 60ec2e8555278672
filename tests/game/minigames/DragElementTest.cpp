/*
 * Drags pieces across a small test screen and checks where they end up and what they tell their
 * game. The mini game mode decides what a hit or a miss does, so tests of the plain element set it
 * before they make a piece. The fakes sit on the game's root object, above the pieces, and write
 * into one shared log that the tests compare in order. Flights home or to a target take simulated
 * time, so final positions are read after Seconds, while instant effects are read straight after
 * the drop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/minigames/IAnimalItem.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/IFoodBank.h"
#include "game/minigames/IFoodElement.h"
#include "game/minigames/IGarbageCollecting.h"
#include "game/minigames/IKidRoomPanel.h"
#include "game/minigames/Timer.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/UIDragAndDropElementFood.h"
#include "game/minigames/UIDragAndDropElementRoom.h"
#include "tests/game/minigames/MinigameFixture.h"

namespace kt::test {
namespace {

// Small stand-ins for the games the elements call, each writing down what it heard.
struct DragLog {
  // Entries stay in the order of the calls, and the tests compare the complete list, so an extra
  // or swapped call fails too.
  std::vector<std::string> heard;
};

// The log pointer has to be set before the first drop, since the override writes through it
// without a check.
struct FakeRecycling : Component, IGarbageCollecting {
  DragLog* log = nullptr;
  void FilledBaskectsIncreament() override { log->heard.push_back("sorted"); }
};

// The game at the root of the screen, whose pieces find their targets below it.
struct FakeAnimals : MiniGameBase, IAnimalMiniGame {
  DragLog* log = nullptr;
  void PrepareTheGame(bool) override {}
  void StartTheGame() override {}
  void ShowTreatsInPlate(AnimalTreat treat) override {
    log->heard.push_back("plate " + std::string(EnumName(treat)));
  }
  void OnNextStage(RectTransform&) override { log->heard.push_back("stage"); }
};

// The pays flag is the answer to the cost question, so a test can play a refused purchase without
// any coins.
struct FakeTreat : Component, IAnimalItem {
  bool pays = true;
  bool CalculateCost() override { return pays; }
  AnimalTreat TreatType() const override { return AnimalTreat::Fish; }
};

// Starts at -1, which no child index can be, so a call that never came is noticed.
struct FakeFood : Component, IFoodElement {
  int transformIndex = -1;
  void SetTransformIndex(int index) override { transformIndex = index; }
};

struct FakeFoodBank : Component, IFoodBank {
  DragLog* log = nullptr;
  void AddToCollectedElements(IFoodElement&) override { log->heard.push_back("collected"); }
  void TrackCounter() override { log->heard.push_back("counted"); }
};

// The two rebuild calls are only written down and nothing is rebuilt, so the children the element
// moved stay in place for the tests to check.
struct FakeKidRoom : Component, IKidRoomPanel {
  DragLog* log = nullptr;
  void AddToShelf(GameObject& item) override { log->heard.push_back("to shelf " + item.Name()); }
  void RemoveFromShelf(GameObject& item) override { log->heard.push_back("off shelf " + item.Name()); }
  void ClearShelf() override { log->heard.push_back("shelf rebuilt"); }
  void ClearInventory() override { log->heard.push_back("inventory rebuilt"); }
};

// A game's screen in the test scene: a 200 x 200 target at (1000, 400), pieces of 100 x 100.
class DragTest : public MinigameTest {
 protected:
  void SetUp() override {
    Build(30);
    game_ = &games_->AddChild("Game");
    // The game fills its parent, so a point given to Place for a direct child is the same point
    // TopLeft reads back.
    game_->Transform().Stretch();
    game_->AddComponent<FakeAnimals>().log = &log;
    target_ = &Place(*game_, "Target", {1000, 400}, {200, 200});
  }
  // The point is the object's top-left corner within its parent. A toy at {100, 100} in the list
  // below, whose area starts at {0, 700}, lies at {100, 800} on the screen.
  GameObject& Place(GameObject& parent, const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
    GameObject& object = parent.AddChild(name);
    object.Transform().Place({0, 0}, at, size);
    object.AddComponent<Image>();
    return object;
  }
  // Set up before it joins its object, as a layout sets its fields.
  UIDragAndDropElement& Piece(Vec2 at = {200, 450},
                              const std::function<void(UIDragAndDropElement&)>& setUp = nullptr) {
    GameObject& piece = Place(*game_, "Piece", at);
    auto element = std::make_unique<UIDragAndDropElement>();
    element->targetPath = "Target";
    if (setUp) setUp(*element);
    // The cast holds because the component handed over was made a few lines above as this very
    // type.
    return static_cast<UIDragAndDropElement&>(piece.AddComponent(std::move(element)));
  }
  Vec2 Middle(const GameObject& object) const {
    const Rect box = object.Transform().WorldBounds();
    return {box.x + box.w / 2, box.y + box.h / 2};
  }
  Vec2 TopLeft(const GameObject& object) const {
    const Rect box = object.Transform().WorldBounds();
    return {box.x, box.y};
  }
  // Drags the piece so that its top-left corner lands at the point.
  void DragTo(const GameObject& piece, Vec2 topLeft) {
    // Drag takes the point where the pointer lets go, and it holds the piece by its middle. To
    // bring a piece from {200, 450} to {1050, 450} the pointer goes from {250, 500} to {1100,
    // 500}.
    Drag(piece, Middle(piece) + (topLeft - TopLeft(piece)));
  }

  DragLog log;
  GameObject* game_ = nullptr;
  GameObject* target_ = nullptr;
};

TEST_F(DragTest, OnlyARealOverlapIsAHitTouchingEdgesMiss) {
  SetMode(MiniGameType::Sandwitch);
  struct Case {
    const char* name;
    Vec2 topLeft;
    bool hit;
  };
  // The target spans x 1000 to 1200 and y 400 to 600. A piece 100 wide at x 901 reaches 1001 and
  // overlaps by one; at 900 it ends at 1000 and only touches.
  const std::vector<Case> cases = {
      {"inside", {1050, 450}, true},
      {"overlapping one pixel", {901, 450}, true},
      {"touching the left edge", {900, 450}, false},
      {"touching the bottom edge", {1050, 600}, false},
      {"far away", {100, 900}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIDragAndDropElement& piece = Piece();
    int hits = 0;
    Subscription heard = piece.OnCorrectDropFinished.Subscribe([&](RectTransform&) { ++hits; });
    DragTo(piece.Owner(), c.topLeft);
    EXPECT_EQ(hits, c.hit ? 1 : 0);
    // Time for a missed piece to finish its flight home before the position is read.
    Seconds(1);
    // A hit in a mode without its own rule stays where it was dropped; a miss flies home.
    EXPECT_EQ(TopLeft(piece.Owner()), (c.hit ? c.topLeft : Vec2{200, 450}));
    // Each round makes a new piece with the same name and place, so the old one is removed and a
    // frame run before the next.
    piece.Owner().Destroy();
    Frames(1);
  }
}

TEST_F(DragTest, AMissFliesBackToWhereTheFirstDragBegan) {
  SetMode(MiniGameType::Juice);
  UIDragAndDropElement& piece = Piece();
  Drag(piece.Owner(), {500, 900});
  Seconds(1);
  ASSERT_EQ(TopLeft(piece.Owner()), (Vec2{200, 450}));
  // The second miss must still return to {200, 450}: the home is kept from the first drag and not
  // taken again from the new place.
  piece.Owner().Transform().SetWorldPosition({700, 150});  // moved by its game
  Drag(piece.Owner(), {100, 1000});
  Seconds(1);
  EXPECT_EQ(TopLeft(piece.Owner()), (Vec2{200, 450}));
}

TEST_F(DragTest, AFlyingPieceDoesNotFollowThePointer) {
  SetMode(MiniGameType::Juice);
  UIDragAndDropElement& piece = Piece();
  Drag(piece.Owner(), {500, 900});
  // Makes sure the flight is still running; otherwise the check below would say nothing about a
  // flying piece.
  ASSERT_TRUE(scene_->System<Tweener>().IsTweening(piece.Owner()));
  const Vec2 during = TopLeft(piece.Owner());
  auto& input = scene_->System<InputSystem>();
  const Vec2 at = Middle(piece.Owner());
  // No frame is run between reading the position and comparing it, so the flight itself cannot
  // move the piece and a difference could only come from the pointer.
  input.PointerDown(at);
  input.PointerMove(at + Vec2{300, 0});
  EXPECT_EQ(TopLeft(piece.Owner()), during);
  input.PointerUp(at + Vec2{300, 0});
}

TEST_F(DragTest, AMissInTheFoodModeRemovesThePiece) {
  SetMode(MiniGameType::Food);
  UIDragAndDropElement& piece = Piece();
  // The piece is expected to be destroyed by the drop, so it is asked for through a handle, not
  // through the reference.
  const ObjectHandle handle = piece.Owner().Handle();
  Drag(piece.Owner(), {500, 900});
  EXPECT_FALSE(handle.Get());
}

TEST_F(DragTest, SortingMissesSpeedUpTheTimerAndHitsCountAndFlyIntoTheBin) {
  GameObject& clock = game_->AddChild("Timer");
  // The dial's fill and the seconds label are put in place before the Timer is added, so they are
  // there when it joins.
  clock.AddChild("Dial").AddChild("Fill").AddComponent<Image>();
  clock.AddChild("Seconds").AddComponent<Label>();
  Timer& timer = clock.AddComponent<Timer>();
  game_->AddComponent<FakeRecycling>().log = &log;
  for (const MiniGameType mode : {MiniGameType::Garbage, MiniGameType::Panels, MiniGameType::Juice}) {
    SCOPED_TRACE(EnumName(mode));
    SetMode(mode);
    // One timer serves the three modes. Without this reset the second mode would start at 4 and
    // reach 16 after its two misses.
    timer.timerSpeed = 1;
    log.heard.clear();
    UIDragAndDropElement& piece = Piece();
    Drag(piece.Owner(), {500, 900});
    // Dropped again without waiting for the flight home, and it still counts: each miss doubles
    // the speed, from 1 to 2 to 4.
    Drag(piece.Owner(), {500, 100});
    Seconds(1);
    EXPECT_FLOAT_EQ(timer.timerSpeed, 4) << "two misses: four times as fast";
    EXPECT_TRUE(log.heard.empty());

    DragTo(piece.Owner(), {1050, 450});
    EXPECT_EQ(log.heard, std::vector<std::string>{"sorted"});
    // Read before any time passes on purpose, as the pulse is over and the scale back at 1 after
    // the 1.2 s below.
    EXPECT_GT(target_->Transform().localScale.x, 1) << "the bin pulses";
    Seconds(1.2f);
    // The piece is 100 wide and the bin 200, yet their top-left corners meet at {1000, 400},
    // because the pivots and not the middles are brought together.
    EXPECT_EQ(TopLeft(piece.Owner()), TopLeft(*target_)) << "its pivot flies to the bin's";
    EXPECT_FLOAT_EQ(target_->Transform().localScale.x, 1);
    piece.Owner().Destroy();
    Frames(1);
  }
}

TEST_F(DragTest, ATreatThatIsPaidForFeedsTheAnimalAndComesBackAtOnce) {
  SetMode(MiniGameType::Animal);
  for (const bool pays : {true, false}) {
    SCOPED_TRACE(pays ? "paid" : "not paid");
    log.heard.clear();
    UIDragAndDropElement& piece = Piece();
    piece.Owner().AddComponent<FakeTreat>().pays = pays;
    DragTo(piece.Owner(), {1050, 450});
    // The treat shows on the plate before the next stage starts, and a refused payment calls
    // neither.
    EXPECT_EQ(log.heard,
              (pays ? std::vector<std::string>{"plate Fish", "stage"} : std::vector<std::string>{}));
    // Checked with no time let pass, paid or not: the treat is put back directly, without a
    // flight.
    EXPECT_EQ(TopLeft(piece.Owner()), (Vec2{200, 450}));
    EXPECT_FALSE(scene_->System<Tweener>().IsTweening(piece.Owner()));
    piece.Owner().Destroy();
    Frames(1);
  }
}

TEST_F(DragTest, APurchasablePieceIsBlockedAtFourCoinsAndItsBlockerSwallowsTheDrop) {
  SetMode(MiniGameType::Juice);
  struct Case {
    std::int32_t coins;
    bool blocked;
  };
  // The limit lies between 4 and 5 coins: 5 leaves the piece free, 4 already blocks it.
  for (const Case c : {Case{5, false}, Case{4, true}, Case{0, true}}) {
    SCOPED_TRACE(c.coins);
    record_.UpdatePlayerCoins(c.coins - record_.CurrentCoins());
    GameObject& blocker = Place(*game_, "Blocker", {0, 0});
    // The blocker and the price panel start hidden, so finding them active later is the element's
    // doing.
    blocker.SetActive(false);
    GameObject& bought = Place(*game_, "Bought", {0, 0});
    bought.SetActive(false);
    UIDragAndDropElement& piece = Piece({200, 450}, [](UIDragAndDropElement& element) {
      element.isBoughtableItem = true;
      element.blockerPath = "Blocker";
      element.panelBoughtPath = "Bought";
    });
    EXPECT_TRUE(bought.ActiveSelf()) << "a purchasable piece shows its price";
    EXPECT_EQ(piece.IsDraggable(), true) << "blocked only from the next frame";
    Frames(1);
    EXPECT_EQ(blocker.ActiveSelf(), c.blocked);
    EXPECT_EQ(piece.IsDraggable(), !c.blocked);
    int hits = 0;
    Subscription heard = piece.OnCorrectDropFinished.Subscribe([&](RectTransform&) { ++hits; });
    // The drop is made by hand, since a blocked piece could not be dragged here by the pointer.
    // Its corner goes to {1100, 500}, well over the target, so only the block can keep OnEndDrag
    // from reporting a hit.
    piece.Owner().Transform().SetWorldPosition(Middle(*target_));
    piece.OnEndDrag({});
    EXPECT_EQ(hits, c.blocked ? 0 : 1);
    // The next round makes objects with the same names, and the element finds its blocker and
    // panel by path, so the old ones must go first.
    for (GameObject* object : {&blocker, &bought, &piece.Owner()}) object->Destroy();
    Frames(1);
  }
}

TEST_F(DragTest, ACopyKeepsTheHomeOfItsOriginal) {
  SetMode(MiniGameType::Juice);
  UIDragAndDropElement& piece = Piece();
  // A drag has to come before the copy, because the home is recorded when the first drag begins.
  Drag(piece.Owner(), {500, 900});
  Seconds(1);
  auto copy = piece.Clone();
  auto* element = dynamic_cast<UIDragAndDropElement*>(copy.get());
  ASSERT_NE(element, nullptr);
  EXPECT_TRUE(element->HasInitPosition());
  EXPECT_EQ(element->initPosition, piece.initPosition);
}

TEST_F(DragTest, AFoodPackDroppedInTheBoxIsCountedAndSitsInItsMiddle) {
  game_->AddComponent<FakeFoodBank>().log = &log;
  GameObject& shelf = Place(*game_, "Shelf", {100, 300}, {600, 200});
  for (int slot = 0; slot < 3; ++slot) Place(shelf, "Slot" + std::to_string(slot), {slot * 200.0f, 50});
  // The last of three slots: its index of 2 is what the food element should be told when the drag
  // starts.
  GameObject& pack = *shelf.Child(2);
  auto& food = pack.AddComponent<FakeFood>();
  auto& element = pack.AddComponent<UIDragAndDropElementFood>();
  element.targetDropArea = target_;
  Frames(1);
  const Vec2 home = TopLeft(pack);

  Drag(pack, {100, 1000});
  EXPECT_EQ(food.transformIndex, 2);
  Seconds(1);
  // The miss returns the pack to its slot, and the food bank hears nothing of it.
  EXPECT_EQ(TopLeft(pack), home);
  EXPECT_TRUE(log.heard.empty());

  int hits = 0;
  Subscription heard = element.OnCorrectDropFinished.Subscribe([&](RectTransform&) { ++hits; });
  // Let go 40 off the middle in both directions but still over the box, so the exact match at the
  // end shows that the pack was moved to the middle and not left where it fell.
  Drag(pack, Middle(*target_) + Vec2{40, 40});
  Frames(1);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"collected", "counted"}));
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(pack.Parent(), target_);
  EXPECT_EQ(Middle(pack), Middle(*target_));
}

TEST_F(DragTest, AKidRoomItemMovesBetweenTheListAndTheShelfByTheRecord) {
  game_->AddComponent<FakeKidRoom>().log = &log;
  GameObject& shelf = *target_;  // the shelf: 200 x 200 at (1000, 400)
  GameObject& inventoryArea = Place(*game_, "InventoryArea", {0, 700}, {900, 300});
  GameObject& inventory = Place(inventoryArea, "List", {0, 0}, {900, 300});
  // The element gets two inventory objects: the area is where a drop counts, while the list inside
  // it is the parent an item has or returns to.
  auto item = [&](GameObject& parent, const std::string& name, Vec2 at) -> GameObject& {
    GameObject& button = Place(parent, name, at);
    auto& element = button.AddComponent<UIDragAndDropElementRoom>();
    element.targetDropArea = &shelf;
    element.targetDropArea_1 = &inventoryArea;
    element.targetDropArea_2 = &inventory;
    return button;
  };
  // Three calls are heard when an item changes place, two when a full shelf turns it away, and
  // none when it is dropped on its own side or nowhere.
  struct Case {
    const char* name;
    bool onShelf;    // where the item starts
    int shelfHolds;  // other items on the shelf
    Vec2 dropAt;     // the point the pointer is released at
    GameObject* parentAfter;
    std::vector<std::string> heard;
  };
  const Vec2 overShelf{1100, 500};
  // The middle of the inventory area, which spans x 0 to 900 and y 700 to 1000. The point for
  // nowhere lies outside both this area and the shelf.
  const Vec2 overInventory{450, 850};
  const Vec2 nowhere{1700, 200};
  // Two other items leave room on the shelf, five fill it. A full shelf still causes both
  // rebuilds, but the item is not added and goes back to the list.
  const std::vector<Case> cases = {
      {"onto a shelf with room",
       false,
       2,
       overShelf,
       &shelf,
       {"to shelf Toy", "shelf rebuilt", "inventory rebuilt"}},
      {"onto a full shelf", false, 5, overShelf, &inventory, {"shelf rebuilt", "inventory rebuilt"}},
      {"back onto its own list", false, 0, overInventory + Vec2{100, 0}, &inventory, {}},
      {"off the shelf into the inventory",
       true,
       0,
       overInventory,
       &inventory,
       {"off shelf Toy", "shelf rebuilt", "inventory rebuilt"}},
      {"from the shelf onto the shelf", true, 1, overShelf, &shelf, {}},
      {"nowhere", false, 0, nowhere, &inventory, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.heard.clear();
    // The held items matter by their number alone, so they are small and all lie in the shelf's
    // corner.
    for (int i = 0; i < c.shelfHolds; ++i) Place(shelf, "Held" + std::to_string(i), {0, 0}, {10, 10});
    GameObject& toy = c.onShelf ? item(shelf, "Toy", {50, 50}) : item(inventory, "Toy", {100, 100});
    Frames(1);
    const Vec2 home = TopLeft(toy);
    Drag(toy, c.dropAt);
    Seconds(1);
    EXPECT_EQ(log.heard, c.heard);
    EXPECT_EQ(toy.Parent(), c.parentAfter);
    // Three entries mean that the item moved to a new parent, where its old position no longer
    // applies. In the other cases it must be back where it was before the drag.
    if (c.heard.size() != 3) EXPECT_EQ(TopLeft(toy), home) << "flies back";
    // Goes from the last child to the first, so the indexes still to come stay valid as children
    // are removed. The test comes before the decrement, so the unsigned counter stops at 0 and an
    // empty parent is skipped.
    for (size_t i = shelf.ChildCount(); i-- > 0;) shelf.Child(i)->Destroy();
    for (size_t i = inventory.ChildCount(); i-- > 0;) inventory.Child(i)->Destroy();
    Frames(1);
  }
}

}  // namespace
}  // namespace kt::test
