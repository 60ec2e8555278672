/*
 * Plays the shipped food sorting game through pointer input and checks what the player and the
 * town are left with. Most tests call Open, which builds a fresh town and launches the layout,
 * then move objects with Drop and read the result back from the game's own object tree. Wins and
 * losses are followed further, through the stars, the journal, the launcher and the end stats
 * gathered in ends_. Two tests launch by hand because they need the town as it stood before the
 * game, or a launch that is refused, and the last one enters through the town's panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/city/BuildingType.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/EnumTable.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/sorting/FoodBankMiniGame.h"
#include "game/minigames/sorting/ObjectSelection.h"
#include "game/progress/StarsManager.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

// The shipped food sorting game in the shipped town, played by drags and taps: the box needs two
// bananas, a carrot and a tin; page 0 holds exactly those among four things that are no food.
class SortingTest : public ShippedTown {
 protected:
  static constexpr const char* kLayout = "minigames/sorting.json";

  // As the food sorting's starter does: the clock stops while the panel is open.
  void Open(const std::string& language = "en") {
    // The town comes first: Build replaces the scene, and with it the mode system and the launcher
    // used below.
    Build(language);
    TimeManager::Instance->stopTimer = true;
    scene_->System<MiniGameMode>().gameType = MiniGameType::Food;
    ASSERT_TRUE(launcher_->LaunchLayout(kLayout));
    sorting_ = dynamic_cast<FoodBankMiniGame*>(launcher_->CreatedMiniGame());
    ASSERT_NE(sorting_, nullptr);
    // Subscribed before the first frames run, so an end reported at any later point of the play
    // lands in ends_.
    finished_ =
        sorting_->OnGameFinished.Subscribe([this](MiniGameBase::GameEndStat stat) { ends_.push_back(stat); });
    Frames(2);
  }
  // Paths are relative to the game's root object, so this needs a running game. Null means that
  // nothing lies at the path, which is how the tests see that an object has vanished or has moved
  // to another parent.
  GameObject* Part(const std::string& path) const { return sorting_->Owner().Find(path); }
  // False both for a part that is missing and for one hidden by itself or by a parent. A test that
  // must tell the two apart has to use Part.
  bool PartShown(const std::string& path) const {
    const GameObject* part = Part(path);
    return part && part->ActiveInHierarchy();
  }
  // Drags the object of page 0 (or of the page given) into the box, or to a spot clear of it.
  void Drop(const std::string& object, bool intoBox = true, int page = 0) {
    // An object is named by its page as well as its name, because both pages hold a "Banana". A
    // failed ASSERT here leaves only this helper, and the calling test runs on.
    GameObject* dragged = Part("Pages/" + std::to_string(page) + "/" + object);
    ASSERT_NE(dragged, nullptr) << object;
    DragObject(*dragged, intoBox ? Middle(*Part(FoodBankMiniGame::kBox)) : Vec2{900, 480});
    Frames(1);
  }
  // The texts in counter order: bananas, carrot, tin. They show what is still needed, not what was
  // dropped, so a fresh game reads "2", "1", "1" and one banana makes it "1", "1", "1".
  std::vector<std::string> Counters() const {
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      shown.push_back(Part(std::string(FoodBankMiniGame::kCounters) + "/" + std::to_string(i) + "/Count")
                          ->GetComponent<Label>()
                          ->Text());
    }
    return shown;
  }
  // Counts the direct children of the box. A kept piece is moved under it, and an empty box has
  // none, so the number is that of the pieces kept.
  size_t InTheBox() const { return Part(FoodBankMiniGame::kBox)->ChildCount(); }
  // The running total of the town, not the gain of one play; tests take it before the play and
  // compare the difference.
  float Joy() const { return StarsManager::Instance->JoyStars(); }
  // Leaves the game by its end panel, so the panel must be showing. Afterwards the launcher no
  // longer holds the game: look at launcher_, ends_ and the town then, not at Part.
  void Continue() {
    TapObject(*Part("EndPanel/Continue"));
    Frames(1);
  }

  // Owned by the scene, not by the fixture. Each launch sets it anew, and it must not be used once
  // the game has been left.
  FoodBankMiniGame* sorting_ = nullptr;
  Subscription finished_;
  // The ends in the order they were reported. Open does not clear the list, so the tests that read
  // it open the game just once.
  std::vector<MiniGameBase::GameEndStat> ends_;
};

// Stands in for the animal game above the objects: counts the stages it is moved on.
class StageCounter : public Component, public IAnimalMiniGame {
 public:
  void ShowTreatsInPlate(AnimalTreat) override {}
  void OnNextStage(RectTransform&) override { ++stages; }
  int stages = 0;
};

// One play from a fresh box: what is dropped, and what the counters, the box and the end panel
// must show afterwards.
struct DropCase {
  const char* name;
  std::vector<std::string> intoBox;  // of page 0, in this order
  std::vector<std::string> counters;
  std::vector<std::string> inTheBox;
  bool won;
};

// The mixed row shows the rule: from 2, 1, 1 the carrot takes the second counter to 0, the sock
// changes nothing, and Banana2 takes the first to 1. That leaves "1", "0", "1" and two pieces in
// the box, and no win while a banana and the tin are still needed.
TEST_F(SortingTest, WantedFoodStaysInTheBoxAndCountsDownAnythingElseVanishes) {
  const std::vector<DropCase> cases = {
      {"nothing yet", {}, {"2", "1", "1"}, {}, false},
      {"one banana", {"Banana"}, {"1", "1", "1"}, {"Banana"}, false},
      {"things that are no food", {"Sock", "ToyCar", "Shoe", "Crayon"}, {"2", "1", "1"}, {}, false},
      {"food and no food mixed",
       {"Carrot", "Sock", "Banana2"},
       {"1", "0", "1"},
       {"Carrot", "Banana2"},
       false},
      {"all the box needs",
       {"Banana", "Carrot", "Banana2", "Can"},
       {"0", "0", "0"},
       {"Banana", "Carrot", "Banana2", "Can"},
       true},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a whole new town, so neither pieces nor stars carry over from the row before.
    Open();
    const float joy = Joy();
    for (const std::string& object : c.intoBox) Drop(object);
    Frames(1);
    // Kept or not, a dropped object is no longer under its page: wanted food now has the box as
    // its parent, and the rest is gone altogether.
    for (const std::string& object : c.intoBox) {
      EXPECT_EQ(Part("Pages/0/" + object), nullptr) << object << " left its page";
    }
    for (const std::string& object : c.inTheBox) {
      EXPECT_NE(Part("Box/" + object), nullptr) << object << " lies in the box";
    }
    // The names above prove that the wanted pieces are there; the count proves that nothing else
    // is, such as a sock that was kept.
    EXPECT_EQ(InTheBox(), c.inTheBox.size());
    EXPECT_EQ(PartShown("EndPanel"), c.won);
    if (c.won) {
      // A full box pays one joy star whatever the total was before, hence the difference.
      EXPECT_FLOAT_EQ(Joy() - joy, 1);
      EXPECT_TRUE(PartShown("EndPanel/Win"));
      EXPECT_EQ(Part("EndPanel/Reward")->GetComponent<Label>()->Text(), "+1");
      EXPECT_EQ(Part("EndPanel/Reward/Star")->GetComponent<Image>()->picture, "hud/icon_joy");
      EXPECT_FALSE(PartShown("Pages/0")) << "the pages are put away";
    } else {
      EXPECT_EQ(Counters(), c.counters);
      EXPECT_FLOAT_EQ(Joy(), joy);
    }
  }
}

// What one dropped banana does in a mode. The banana counter starts at "2", so "1" means it was
// counted and "2" that it was not.
struct ModeCase {
  MiniGameType mode;
  const char* banana;
  int stages;
  bool inTheBox;
};

// The objects count in the food mode only; in the animal mode a drop moves the animal game on.
TEST_F(SortingTest, ADropCountsInTheFoodModeAndMovesAnAnimalGameInItsOwn) {
  const std::vector<ModeCase> cases = {
      {MiniGameType::Food, "1", 0, true},
      {MiniGameType::Animal, "2", 1, false},
      {MiniGameType::Education, "2", 0, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)));
    Open();
    // The counter sits on the sorting game's own object, beside the component that has to find it
    // there. It is added in every mode, so the 0 for Education means that it was left alone, not
    // that it was absent.
    auto& counter = sorting_->Owner().AddComponent<StageCounter>();
    // Set after Open, which itself puts the mode to Food.
    scene_->System<MiniGameMode>().gameType = c.mode;
    Drop("Banana");
    EXPECT_EQ(Counters()[0], c.banana);
    EXPECT_EQ(counter.stages, c.stages);
    // Outside the food mode the banana stays on its page. That differs from a sock in the food
    // mode, which is refused by the box and vanishes.
    EXPECT_EQ(Part("Box/Banana") != nullptr, c.inTheBox);
    EXPECT_EQ(Part("Pages/0/Banana") != nullptr, !c.inTheBox);
  }
}

// The banana is food the box still needs, so only the place of the drop can be the reason that it
// does not count.
TEST_F(SortingTest, AnObjectDroppedOutsideTheBoxVanishesAndCountsNothing) {
  Open();
  Drop("Banana", false);
  Frames(1);
  // The object does not return to its page, so a missed banana is lost for this play.
  EXPECT_EQ(Part("Pages/0/Banana"), nullptr);
  EXPECT_EQ(InTheBox(), 0u);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "1", "1"}));
}

// Pieces dropped one after another at the same point of the box come to rest side by side,
// each wholly inside the box, the first where it was dropped.
TEST_F(SortingTest, PiecesDroppedAtOnePointLieSideBySideInTheBox) {
  Open();
  // The box stays where it is during the play, so its bounds are taken once and serve for all
  // three pieces.
  const Rect box = Part(FoodBankMiniGame::kBox)->Transform().WorldBounds();
  std::vector<Rect> placed;
  for (const char* piece : {"Banana", "Carrot", "Banana2"}) {
    Drop(piece);
    const GameObject* object = Part(std::string("Box/") + piece);
    ASSERT_NE(object, nullptr) << piece;
    const Rect bounds = object->Transform().WorldBounds();
    // Edges count as inside: a piece may touch the border of the box but not cross it.
    EXPECT_TRUE(bounds.x >= box.x && bounds.y >= box.y && bounds.Right() <= box.Right() &&
                bounds.Bottom() <= box.Bottom())
        << piece << " lies inside the box";
    for (const Rect& other : placed) {
      // Two rectangles are clear of each other when one ends before the other begins on at least
      // one axis. Touching is allowed: a piece spanning x 100 to 180 and one spanning 180 to 260
      // are apart.
      const bool apart = bounds.Right() <= other.x || other.Right() <= bounds.x ||
                         bounds.Bottom() <= other.y || other.Bottom() <= bounds.y;
      EXPECT_TRUE(apart) << piece << " lies on a piece dropped before it";
    }
    placed.push_back(bounds);
  }
  // Only the first piece is held to the drop point, within one unit. The later two were aimed at
  // the same point and had to give way.
  const Vec2 middle = Middle(*Part(FoodBankMiniGame::kBox));
  EXPECT_NEAR(placed[0].x + placed[0].w / 2, middle.x, 1);
  EXPECT_NEAR(placed[0].y + placed[0].h / 2, middle.y, 1);
}

// A piece in the box is dragged no more: dropped in again it would count twice, dragged out it
// would vanish while counted.
TEST_F(SortingTest, APieceInTheBoxCountsOnceAndStaysPut) {
  Open();
  Drop("Banana");
  GameObject* placed = Part("Box/Banana");
  ASSERT_NE(placed, nullptr);
  // Taken after the piece has settled, so the comparison at the end covers just the two drags that
  // follow.
  const Vec2 at = placed->Transform().WorldPosition();
  // First a drag that ends a little off the middle, then one that ends far from it. A piece that
  // could still be dragged would bring the first counter to "0" by the one or be lost by the
  // other.
  DragObject(*placed, Middle(*Part(FoodBankMiniGame::kBox)) + Vec2{40, 40});
  DragObject(*placed, {300, 300});
  Frames(1);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"1", "1", "1"}));
  // The same pointer, not merely the same name, shows that the piece was not taken out and
  // replaced by a new one.
  ASSERT_EQ(Part("Box/Banana"), placed);
  EXPECT_EQ(placed->Transform().WorldPosition(), at);
}

// Page 1 offers a third banana where the box needs two. It is kept as a piece, which makes three
// in the box, but its counter stops at "0" instead of going below. The play goes on, since the
// carrot and the tin are still needed.
TEST_F(SortingTest, ABananaBeyondTheCountLeavesItsCounterAtZeroAndDoneShows) {
  Open();
  Drop("Banana");
  EXPECT_FALSE(PartShown("Counters/0/Done"));
  Drop("Banana2");
  EXPECT_TRUE(PartShown("Counters/0/Done"));
  TapObject(*Part(FoodBankMiniGame::kNext));
  // A must, because the next drop takes its object from page 1, which can be dragged only while it
  // is shown.
  ASSERT_TRUE(PartShown("Pages/1"));
  EXPECT_FALSE(PartShown("Pages/0"));
  Drop("Banana", true, 1);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_EQ(InTheBox(), 3u);
  EXPECT_FALSE(PartShown("EndPanel"));
}

// There are two pages, so the first tap on the next button shows page 1 and the second ends the
// play. The banana in the box earns nothing: stars are paid for a full box, not for each piece.
TEST_F(SortingTest, PagingPastTheLastPageEndsThePlayWithoutStars) {
  Open();
  const float joy = Joy();
  Drop("Banana");
  TapObject(*Part(FoodBankMiniGame::kNext));
  TapObject(*Part(FoodBankMiniGame::kNext));
  ASSERT_TRUE(PartShown("EndPanel"));
  EXPECT_TRUE(PartShown("EndPanel/Lose"));
  // The reward belongs to a win, so it stays hidden while the rest of the end panel is up.
  EXPECT_FALSE(PartShown("EndPanel/Reward"));
  EXPECT_FALSE(PartShown("Pages/0"));
  EXPECT_FALSE(PartShown("Pages/1"));
  EXPECT_FLOAT_EQ(Joy(), joy);
  Continue();
  EXPECT_EQ(ends_, (std::vector<MiniGameBase::GameEndStat>{MiniGameBase::GameEndStat::Failed}))
      << "no full box is no success";
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
}

// The whole game: started and finished in the journal, the stars saved, the clock running again
// and the town free.
TEST_F(SortingTest, AFullBoxPaysOnceAndItsEndLeavesTheTownFreeAndSaved) {
  Open();
  EXPECT_EQ(journal_->ActivityListData().back(), "You Started A Food Bank Activity.");
  EXPECT_EQ(journal_->ActivityListData_Arabic().back(), "لقد بدأت لعبة بنك الطعام");
  // Taken after the start of the game, so the difference below is the pay for the full box alone.
  const float joy = Joy();
  for (const char* object : {"Banana", "Carrot", "Banana2", "Can"}) Drop(object);
  ASSERT_TRUE(PartShown("EndPanel"));
  // Nothing more counts once the play is over, nor does the paging.
  EXPECT_FALSE(sorting_->CompareObject(1));
  // Paging on page 1 of a running play would end it as lost; here the win has to stand and the
  // star must not be paid a second time.
  sorting_->ViewNextPanel();
  EXPECT_FLOAT_EQ(Joy() - joy, 1);
  // The star has to reach the player record too, not only the manager that shows it.
  EXPECT_FLOAT_EQ(game_->playerData.JoyBar(), Joy()) << "saved";
  // Called twice before the next frame, while the game is still there. The second call must add
  // neither a journal line nor another entry in ends_.
  sorting_->GameFinised();
  sorting_->GameFinised();
  const std::vector<std::string>& lines = journal_->ActivityListData();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "You Finished A Food Bank Activity."), 1)
      << "finished once";
  EXPECT_EQ(journal_->ActivityListData().back(), "You Finished A Food Bank Activity.");
  EXPECT_EQ(journal_->ActivityListData_Arabic().back(), "لقد انهيت لعبة بنك الطعام");
  EXPECT_EQ(ends_, (std::vector<MiniGameBase::GameEndStat>{MiniGameBase::GameEndStat::Success}));
  // The launcher is looked at only after a frame has passed, and sorting_ is not used beyond this
  // point.
  Frames(1);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  // Open set the mode and stopped the clock by hand, so it is the game's end that has to undo
  // both.
  EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  EXPECT_FALSE(TimeManager::Instance->stopTimer);
}

// By the time the game is hidden it has two counted pieces, counters at 1, 0, 1 and page 1
// showing. All of that has to be back at the start when it is shown again.
TEST_F(SortingTest, ShownAgainThePlayStartsOverWithoutTheOldPieces) {
  Open();
  Drop("Banana");
  Drop("Carrot");
  TapObject(*Part(FoodBankMiniGame::kNext));
  // Hidden and shown with no frame in between, so the restart must come from the switch itself and
  // not from time spent hidden.
  sorting_->Owner().SetActive(false);
  sorting_->Owner().SetActive(true);
  Frames(1);
  EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "1", "1"}));
  EXPECT_EQ(InTheBox(), 0u);
  EXPECT_TRUE(PartShown("Pages/0"));
  EXPECT_FALSE(PartShown("Pages/1"));
  // The kinds still count although the objects that named them are gone.
  Drop("Banana2");
  EXPECT_EQ(Counters(), (std::vector<std::string>{"1", "1", "1"}));
}

// Does not use Open, because the snapshot has to fall between the building of the town and the
// launch of the game.
TEST_F(SortingTest, LeftHalfWayTheTownIsAsItWas) {
  Build("en");
  const Town before = Now();
  const float joy = Joy();
  TimeManager::Instance->stopTimer = true;
  scene_->System<MiniGameMode>().gameType = MiniGameType::Food;
  ASSERT_TRUE(launcher_->LaunchLayout(kLayout));
  sorting_ = dynamic_cast<FoodBankMiniGame*>(launcher_->CreatedMiniGame());
  ASSERT_NE(sorting_, nullptr);
  Frames(1);
  Drop("Banana");
  TapObject(*Part(FoodBankMiniGame::kBack));
  Frames(1);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  const Town after = Now();
  EXPECT_FLOAT_EQ(Joy(), joy);
  EXPECT_EQ(journal_->ActivityListData().back(), "You Started A Food Bank Activity.") << "and no end line";
  // The journal keeps its start line, so the two snapshots cannot be equal as a whole; the number
  // of objects and the mode are compared on their own.
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_FALSE(TimeManager::Instance->stopTimer);
}

// A layout launch is refused, with nothing left behind, for a file that is not there and while
// another game runs.
TEST_F(SortingTest, ALayoutLaunchThatCannotBePlayedIsRefused) {
  Build("en");
  scene_->System<MiniGameMode>().gameType = MiniGameType::Food;
  EXPECT_FALSE(launcher_->LaunchLayout("minigames/no_such_game.json"));
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  // With the food mode set, this starts the game that the launcher has for that mode, which then
  // stands in the way of the layout.
  ASSERT_TRUE(launcher_->LaunchMiniGame());
  MiniGameBase* shelves = launcher_->CreatedMiniGame();
  // Counted after the running game has written its own line, so a start line from the refused
  // launch would show.
  const size_t lines = journal_->ActivityListData().size();
  // Cleared so that the warning looked for below can come only from the second launch.
  log_.Clear();
  EXPECT_FALSE(launcher_->LaunchLayout(kLayout));
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "cannot start while"));
  // The refusal must not touch the game that is running.
  EXPECT_EQ(launcher_->CreatedMiniGame(), shelves);
  Frames(1);
  EXPECT_EQ(Find("Town/MiniGames/Sorting"), nullptr);
  EXPECT_EQ(journal_->ActivityListData().size(), lines);
}

// In Arabic the box stands on the left and the objects lie on the right, the counters read
// from the right.
TEST_F(SortingTest, ArabicMirrorsTheBoxTheObjectsAndTheCounters) {
  Open("ar");
  EXPECT_LT(Middle(*Part(FoodBankMiniGame::kBox)).x, 960);
  EXPECT_GT(Middle(*Part("Pages/0/Banana")).x, 960);
  EXPECT_GT(Middle(*Part("Counters/0")).x, Middle(*Part("Counters/2")).x);
  // Drop aims at the middle of the box wherever it stands, so the same play works mirrored.
  for (const char* object : {"Banana", "Carrot", "Banana2", "Can"}) Drop(object);
  EXPECT_TRUE(PartShown("EndPanel/Win"));
}

// Plays through the real starter instead of Open: the panel opens, its button launches the game,
// and the end of the game closes the panel again. The locked round comes first and has to leave
// the town fit for the second, because both share one town.
TEST_F(SortingTest, TheSortingChoiceOpensWithTheFoodBankAndPlaysTheGame) {
  Build("en");
  GameObject& panel = *Find("Town/Panels/Screens/CommunityServicePanel");
  GameObject& foodBank = *panel.Find("Services/Buttons/FoodBank");
  GameObject& sorting = *panel.Find("Services/Buttons/Sorting");
  for (const bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked ? "food bank open" : "food bank locked");
    // Set before the panel opens; the sorting button takes over the state of the food bank button
    // by the time the panel is up.
    foodBank.GetComponent<Button>()->interactable = unlocked;
    UIPanelsManager::Instance->OpenPanel(BuildingType::Community_Service);
    UIPanelsManager::Instance->OnGirlReachedTheBuilding();
    Frames(30);
    // Taps the talk away before the buttons are used. The limit of 100 keeps a dialogue that never
    // ends from hanging the test.
    for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    EXPECT_EQ(sorting.GetComponent<Button>()->interactable, unlocked);
    EXPECT_EQ(sorting.Find("Locked")->ActiveSelf(), !unlocked);
    TapObject(sorting);
    Frames(1);
    // In the locked round the launcher has no game, and a dynamic_cast of a null pointer gives
    // null again.
    sorting_ = dynamic_cast<FoodBankMiniGame*>(launcher_->CreatedMiniGame());
    if (!unlocked) {
      EXPECT_EQ(sorting_, nullptr);
      // No game ran whose end would close the panel, so the test closes it and gives it two
      // seconds before the next round opens it again.
      UIPanelsManager::Instance->CloseCurrentOpenedPanel();
      Seconds(2);
      continue;
    }
    ASSERT_NE(sorting_, nullptr);
    // Nothing in this test sets the mode, so it must come from the button's starter.
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Food);
    for (const char* object : {"Banana", "Carrot", "Banana2", "Can"}) Drop(object);
    ASSERT_TRUE(PartShown("EndPanel"));
    Continue();
    Seconds(2);
    EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
    EXPECT_FALSE(panel.ActiveInHierarchy()) << "the game's end closes the panel";
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
    EXPECT_FALSE(TimeManager::Instance->stopTimer);
  }
}

}  // namespace
}  // namespace kt::test
