#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/StoryEventType.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElementFood.h"
#include "game/minigames/foodbank/FoodBank.h"
#include "game/minigames/foodbank/FoodElement.h"
#include "game/progress/StarsManager.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

// The shipped food bank shelves in the shipped town, played by taps and drags: a preset, the
// count-down, foods dragged from the shelf into the box, the done button and the next box.
class FoodBankTest : public ShippedTown {
 protected:
  static constexpr const char* kGame = "Town/MiniGames/FoodBank";

  // As the food bank's panel does: the clock stops while it is open.
  void Open() {
    TimeManager::Instance->stopTimer = true;
    scene_->System<MiniGameMode>().gameType = MiniGameType::Food;
    ASSERT_TRUE(launcher_->LaunchMiniGame());
    bank_ = dynamic_cast<FoodBank*>(launcher_->CreatedMiniGame());
    ASSERT_NE(bank_, nullptr);
  }
  GameObject& Part(const std::string& path) const {
    GameObject* part = bank_->Owner().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  bool PartShown(const std::string& path) const { return Part(path).ActiveInHierarchy(); }
  // The easy preset (two boxes, one star, 90 s), then the count-down.
  void Start() {
    TapObject(Part("SelectionPanel/Easy"));
    Seconds(3.1f);
    ASSERT_TRUE(PartShown(FoodBank::kGame));
  }
  // Drags one food of the kind from the shelf into the box.
  void Place(int kind) {
    GameObject& shelf = Part(FoodBank::kShelf);
    for (size_t i = 0; i < shelf.ChildCount(); ++i) {
      auto* food = shelf.Child(i)->GetComponent<FoodElement>();
      if (!food || food->Owner().IsDestroyed() || food->foodData.foodType != kind) continue;
      DragObject(food->Owner(), Middle(Part(FoodBank::kBox)));
      Frames(2);
      return;
    }
    ADD_FAILURE() << "no food of kind " << kind << " on the shelf";
  }
  // Fills the box with what the cards ask for, off by `extra` pieces of the first card's kind
  // (or one of a kind no card asks for when `unwanted`).
  void Fill(int extra = 0) {
    const std::vector<Ref<FoodElement>> cards = bank_->Cards();
    ASSERT_EQ(cards.size(), 3u);
    for (size_t c = 0; c < cards.size(); ++c) {
      int count = cards[c]->foodData.counter + (c == 0 ? extra : 0);
      for (int i = 0; i < count; ++i) Place(cards[c]->foodData.foodType);
    }
  }
  int Unwanted() const {
    for (const Ref<FoodElement>& food : bank_->Shelf()) {
      if (food && !food->foodData.target) return food->foodData.foodType;
    }
    return -1;
  }
  void Done() {
    TapObject(Part(FoodBank::kDone));
    Frames(1);
  }
  void Next() {
    TapObject(Part(FoodBank::kContinue));
    Frames(1);
  }
  float Community() const { return StarsManager::Instance->CommStars(); }

  FoodBank* bank_ = nullptr;
};

// The box check counts every piece in the box, wanted or not, against the cards' total.
TEST_F(FoodBankTest, ABoxIsRightWithExactlyTheCardsTotalOfAnyKinds) {
  struct Case {
    const char* name;
    int extra;
    bool unwanted;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"exactly the cards", 0, false, "BoxResult/WellDone"},
      {"one short", -1, false, "BoxResult/TooFew"},
      {"one too many", 1, false, "BoxResult/TooMany"},
      {"one short, made up by an unwanted food", -1, true, "BoxResult/WellDone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("en");
    Open();
    Start();
    const int required = bank_->targetReqiured;
    ASSERT_GE(required, 3);
    ASSERT_LE(required, 9);
    Fill(c.extra);
    if (c.unwanted) Place(Unwanted());
    Done();
    EXPECT_TRUE(PartShown(FoodBank::kResult));
    EXPECT_FALSE(PartShown(FoodBank::kGame)) << "the play area and its timer stop for the verdict";
    for (const char* part : {"BoxResult/WellDone", "BoxResult/TooFew", "BoxResult/TooMany"})
      EXPECT_EQ(PartShown(part), std::string(part) == c.shown) << part;
    EXPECT_EQ(PartShown("BoxResult/Awesome"), std::string(c.shown) == "BoxResult/WellDone");
    EXPECT_EQ(Part("BoxResult/Required").GetComponent<Label>()->Text(), std::to_string(required));
    EXPECT_EQ(bank_->correctCollectedBoxes, std::string(c.shown) == "BoxResult/WellDone" ? 1 : 0);
  }
}

// A shelf never runs out: each food taken is replaced in its slot; a card's marks fill one per
// piece and stay filled past its ask; a piece in the box cannot be dragged in again.
TEST_F(FoodBankTest, TheShelfRefillsTheMarksFillAndAPieceInTheBoxCountsOnce) {
  Build("ar");
  Open();
  Start();
  GameObject& shelf = Part(FoodBank::kShelf);
  const size_t slots = shelf.ChildCount();
  ASSERT_EQ(slots, static_cast<size_t>(bank_->maxNumberInRow));
  FoodElement* card = bank_->Cards()[0].Get();
  const int kind = card->foodData.foodType;
  for (int i = 0; i < 4; ++i) Place(kind);
  EXPECT_EQ(shelf.ChildCount(), slots);
  EXPECT_EQ(card->foodData.track, 4);
  for (int i = 0; i < card->foodData.counter; ++i) {
    const auto* mark = card->Owner().Find("Card/Checks/" + std::to_string(i))->GetComponent<Image>();
    EXPECT_EQ(mark->picture, FoodElement::kCheckFilled) << i;
  }
  EXPECT_EQ(bank_->trackingCounter, 4);
  GameObject& box = Part(FoodBank::kBox);
  GameObject* inBox = nullptr;
  for (size_t i = 0; i < box.ChildCount(); ++i) {
    if (box.Child(i)->GetComponent<FoodElement>()) inBox = box.Child(i);
  }
  ASSERT_NE(inBox, nullptr);
  DragObject(*inBox, Middle(box) + Vec2{10, 10});
  Frames(2);
  EXPECT_EQ(bank_->trackingCounter, 4) << "a piece already in the box counted again";
  EXPECT_EQ(shelf.ChildCount(), slots);
}

// The next box is made of the last box's foods, taken back and shown fresh: no object is built
// or destroyed for it, no food keeps a card's face, a mark, a piece's place in the box or its
// old home, and every shelf food can be dragged in and counts.
TEST_F(FoodBankTest, TheNextBoxReusesTheLastBoxsFoodsAsNew) {
  Build("en");
  Open();
  Start();
  Fill(1);
  Done();
  const size_t objects = Now().objects;
  Next();
  ASSERT_TRUE(PartShown(FoodBank::kGame));
  Frames(1);
  EXPECT_EQ(Now().objects, objects);
  for (size_t i = 0; i < Part(FoodBank::kBox).ChildCount(); ++i)
    EXPECT_EQ(Part(FoodBank::kBox).Child(i)->GetComponent<FoodElement>(), nullptr)
        << "a piece stayed in the box";
  ASSERT_EQ(bank_->Shelf().size(), static_cast<size_t>(bank_->maxNumberInRow));
  for (const Ref<FoodElement>& food : bank_->Shelf()) {
    ASSERT_TRUE(food);
    EXPECT_EQ(food->Owner().Parent(), &Part(FoodBank::kShelf));
    EXPECT_TRUE(food->Owner().Find(FoodElement::kPicture)->ActiveSelf());
    EXPECT_FALSE(food->Owner().Find(FoodElement::kCard)->ActiveSelf());
    EXPECT_EQ(food->foodData.timesCollected, 0);
    EXPECT_FALSE(food->foodData.collected);
    EXPECT_TRUE(food->Drag()->IsDraggable());
    EXPECT_FALSE(food->Drag()->HasInitPosition());
  }
  ASSERT_EQ(bank_->Cards().size(), 3u);
  for (const Ref<FoodElement>& card : bank_->Cards()) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Owner().Parent(), &Part(FoodBank::kTargets));
    EXPECT_FALSE(card->Owner().Find(FoodElement::kPicture)->ActiveSelf());
    EXPECT_EQ(card->foodData.track, 0);
    for (int i = 0; i < 3; ++i) {
      GameObject& mark = *card->Owner().Find("Card/Checks/" + std::to_string(i));
      EXPECT_EQ(mark.ActiveSelf(), i < card->foodData.counter) << i;
      EXPECT_EQ(mark.GetComponent<Image>()->picture, FoodElement::kCheckEmpty) << i;
    }
  }
  const int placedBefore = bank_->trackingCounter;
  Fill();
  EXPECT_EQ(bank_->trackingCounter - placedBefore, bank_->targetReqiured);
  Done();
  EXPECT_TRUE(PartShown("BoxResult/WellDone"));
}

// The game's ends: all boxes right pays the stars once; a wrong box, or the time running out,
// pays nothing; the timer that ran out, or ran on, never ends the game a second time.
TEST_F(FoodBankTest, AllBoxesRightPayOnceAndAWrongBoxOrTheClockPaysNothing) {
  struct Case {
    const char* name;
    std::vector<int> boxes;  // extra pieces per box; a box not in the list is left to the clock
    bool won;
  };
  const std::vector<Case> cases = {
      {"both boxes right", {0, 0}, true},
      {"the second box one short", {0, -1}, false},
      {"time runs out in the second box", {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("en");
    const float stars = Community();
    game_->playerData.currentStoryEvent = StoryEventType::FoodBankFinished;
    const auto tutorialIndex = game_->playerData.tutorialIndex;
    Open();
    Start();
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      Fill(c.boxes[i]);
      Done();
      Next();
    }
    if (c.boxes.size() < 2) Seconds(91);
    const size_t lines = journal_->ActivityListData().size();
    ASSERT_EQ(PartShown(FoodBank::kFinalWin), c.won);
    ASSERT_EQ(PartShown(FoodBank::kFinalLose), !c.won);
    EXPECT_FALSE(PartShown(FoodBank::kTimer)) << "the timer stops on the final window";
    EXPECT_FLOAT_EQ(Community() - stars, c.won ? 1 : 0);
    // Either way the tutorial moves on one step; only the win plays the story's block.
    EXPECT_EQ(game_->playerData.currentStoryEvent, StoryEventType::QuizOpen);
    EXPECT_EQ(game_->playerData.tutorialIndex, tutorialIndex + 1);
    EXPECT_EQ(Shown("Dialogue/Box"), c.won);
    bank_->TimeIsUp();
    bank_->StartNextRound(false);
    EXPECT_FLOAT_EQ(Community() - stars, c.won ? 1 : 0);
    EXPECT_EQ(journal_->ActivityListData().size(), lines);
    // The story's block is read to its end over the window before the child leaves.
    for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
    TapObject(Part(c.won ? "FinalWin/Leave" : "FinalLose/Leave"));
    Frames(1);
    EXPECT_EQ(Find(kGame), nullptr);
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  }
}

// Left half-way, the town is as it was: no stars, no journal lines, the clock running.
TEST_F(FoodBankTest, AGameLeftHalfWayLeavesTheTownAsItWas) {
  Build("en");
  const Town before = Now();
  const float stars = Community();
  Open();
  Start();
  Place(bank_->Cards()[0]->foodData.foodType);
  TapObject(Part(FoodBank::kBack));
  Frames(1);
  EXPECT_EQ(Find(kGame), nullptr);
  const Town after = Now();
  EXPECT_FLOAT_EQ(Community(), stars);
  EXPECT_EQ(after.english, before.english);
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_FALSE(TimeManager::Instance->stopTimer);
}

// A day over while the game runs waits for it, and rolls over once the game is left.
TEST_F(FoodBankTest, ADayThatEndsDuringTheGameRollsOverAfterIt) {
  Build("en");
  game_->playerData.tutorialIndex = 20;
  TimeManager& clock = *TimeManager::Instance;
  clock.isHousesFinished = true;
  const auto day = game_->playerData.DaysCount();
  Open();
  Start();
  clock.currentTime = clock.maxDayTimeInSeconds;
  Frames(5);
  EXPECT_EQ(game_->playerData.DaysCount(), day) << "no rollover under the game";
  TapObject(Part(FoodBank::kBack));
  Frames(2);
  EXPECT_EQ(game_->playerData.DaysCount(), day + 1);
}

}  // namespace
}  // namespace kt::test
