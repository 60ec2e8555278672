/*
 * Opens the animal mini game, plays it through simulated touches and checks the coins, star
 * rewards, animation states and the way back to the town. Open builds the town and launches the
 * game, Pick chooses the pet, and Feed or Stroke then acts on it, so the calls have to come in
 * that order. The helpers share game_ and pet_: the first is the root of the paths, the second
 * names the pet they act on. Results are read at sampled moments of simulated time, which Seconds
 * and Frames move on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/city/BuildingType.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/animals/AnimalAnimation.h"
#include "game/minigames/animals/AnimalMiniGame.h"
#include "game/minigames/animals/AnimalMovement.h"
#include "game/minigames/animals/PetAnimator.h"
#include "game/progress/StarsManager.h"
#include "tests/game/minigames/TownFixture.h"

namespace kt::test {
namespace {

// The shipped animal shelter's game in the shipped town, played by taps, drags and strokes.
class AnimalCareTest : public ShippedTown {
 protected:
  // Later than the last opening the table test below needs, day 9 at half a day, so the time of
  // day no longer matters.
  static constexpr std::int32_t kAllOpen = 10;

  // Opens the game with this many coins, on a day by which every pet and treat is open unless
  // told, and at a fraction of that day when told.
  void Open(int coins, std::int32_t day = kAllOpen, std::optional<float> fraction = std::nullopt) {
    // Tests that loop over cases call Open again for each one, so a case starts from a newly built
    // town, not from the state the last case left.
    Build("en");
    PlayerData& record = *GameManager::Instance->PlayerData;
    // UpdatePlayerCoins takes a change, not a total: with 20 coins held and 50 wanted it is given
    // 30.
    record.UpdatePlayerCoins(coins - record.CurrentCoins());
    // The day is set by editing the save text and reading it back. The coins must be set before
    // the text is taken, or the reading would bring the old amount back.
    auto text = nlohmann::json::parse(record.SaveText());
    text["daysCount"] = day;
    ASSERT_TRUE(record.ReadSaveText(text.dump(), "test"));
    if (fraction) {
      TimeManager& clock = *TimeManager::Instance;
      // A fraction of 0.5 puts the clock at half of maxDayTimeInSeconds. With no fraction given
      // the clock stays as the build left it.
      clock.currentTime = *fraction * clock.maxDayTimeInSeconds;
      clock.stopTimer = true;
    }
    // LaunchMiniGame takes no argument, so the type has to be set on the mode before the call.
    scene_->System<MiniGameMode>().gameType = MiniGameType::Animal;
    ASSERT_TRUE(launcher_->LaunchMiniGame());
    // The cast gives null for a game of another type. ASSERT macros need a function that returns
    // void, so Open hands the game over through game_ instead of returning it.
    game_ = dynamic_cast<AnimalMiniGame*>(launcher_->CreatedMiniGame());
    ASSERT_NE(game_, nullptr);
    Frames(2);
  }
  // Paths start at the launched game's own object, not at the scene root, so game_ must be set
  // first.
  GameObject& Part(const std::string& path) const {
    GameObject* part = game_->Owner().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  // Asks whether the part is active together with its parents; a part switched on under a hidden
  // panel counts as not shown.
  bool PartShown(const std::string& path) const { return Part(path).ActiveInHierarchy(); }
  // The same name is used twice: for the choice that is tapped here and for the pet that Pet()
  // later finds under kPets.
  void Pick(const std::string& pet) {
    TapObject(Part(std::string(AnimalMiniGame::kChoosePets) + "/" + pet));
    Frames(1);
    pet_ = pet;
  }
  GameObject& Pet() const { return Part(std::string(AnimalMiniGame::kPets) + "/" + pet_); }
  PetAnimator& Animator() const { return *Pet().Find("Body")->GetComponent<PetAnimator>(); }
  // Makes no check of its own, so that a refused treat can be tried too; the caller reads the
  // outcome from the coins and the pet's state.
  void Feed(const std::string& treat) {
    DragObject(Part(std::string(AnimalMiniGame::kTreats) + "/" + treat), Middle(Part(AnimalMiniGame::kDish)));
  }
  // Drags straight to the right from the pet's middle, so the length of the stroke is exactly the
  // difference in x.
  void Stroke(float length) {
    const Vec2 from = Middle(Pet());
    DragObject(Pet(), {from.x + length, from.y});
  }
  int Coins() const { return GameManager::Instance->PlayerData->CurrentCoins(); }
  float Community() const { return StarsManager::Instance->CommStars(); }
  std::string Reward() const { return Part("EndPanel/Reward").GetComponent<Label>()->Text(); }

  // Not owned here. Once the game has ended CreatedMiniGame() is null, and the helpers that look
  // parts up through this pointer are no longer to be used.
  AnimalMiniGame* game_ = nullptr;
  std::string pet_;
};

// The cost is in coins, stars is the gain in community stars, and reward is the exact text on the
// end panel.
struct FeedCase {
  const char* pet;
  const char* treat;
  int cost;
  float stars;
  const char* reward;
};

// The visit is sampled at 1.2 s (eating), 4.2 s (walking back) and 5.7 s (home, end panel up). A
// change to the pet's walking or eating time has to keep these moments inside their stages.
TEST_F(AnimalCareTest, EachPetWalksToTheDishEatsComesBackAndPaysStarsByTheTreat) {
  const std::vector<FeedCase> cases = {
      {"Cat", "Balls", 5, 0.5f, "+0.5"}, {"Cat", "Fish", 8, 1, "+1"}, {"Cat", "Bones", 10, 1.5f, "+1.5"},
      {"Dog", "Balls", 5, 0.5f, "+0.5"}, {"Dog", "Fish", 8, 1, "+1"}, {"Dog", "Bones", 10, 1.5f, "+1.5"},
  };
  for (const FeedCase& c : cases) {
    SCOPED_TRACE(std::string(c.pet) + " fed " + c.treat);
    Open(50);
    Pick(c.pet);
    EXPECT_TRUE(Pet().ActiveInHierarchy());
    EXPECT_TRUE(PartShown(AnimalMiniGame::kDish));
    const Vec2 home = Pet().Transform().WorldPosition();
    // Read before feeding, so the check at the end measures this visit's gain and not the total.
    const float stars = Community();
    Feed(c.treat);
    EXPECT_EQ(Coins(), 50 - c.cost);
    EXPECT_TRUE(PartShown(std::string(AnimalMiniGame::kDish) + "/" + c.treat));
    EXPECT_EQ(Animator().State(), "walk");
    Seconds(1.2f);
    EXPECT_EQ(Animator().State(), "eat");
    EXPECT_LT(Pet().Transform().WorldPosition().x, home.x - 100) << "at the dish";
    EXPECT_FALSE(PartShown("EndPanel")) << "still eating";
    Seconds(3);
    EXPECT_EQ(Animator().State(), "walk") << "on its way back";
    EXPECT_FALSE(PartShown(std::string(AnimalMiniGame::kDish) + "/" + c.treat)) << "the dish is empty";
    Seconds(1.5f);
    EXPECT_EQ(Animator().State(), "idle");
    EXPECT_NEAR(Pet().Transform().WorldPosition().x, home.x, 0.5f);
    // A negative x scale would mean the pet is still mirrored from one of its walks.
    EXPECT_GT(Pet().Transform().localScale.x, 0) << "facing as it stood";
    ASSERT_TRUE(PartShown("EndPanel"));
    EXPECT_EQ(Reward(), c.reward);
    EXPECT_FLOAT_EQ(Community() - stars, c.stars);
    EXPECT_EQ(journal_->ActivityListData().back(), "You Started An Animal Petting Activity.");
    EXPECT_EQ(journal_->ActivityListData_Arabic().back(), "لقد بدأت لعبة رعاية الحيوانات");
    TapObject(Part("EndPanel/Continue"));
    Frames(2);
    EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
    EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  }
}

// A case with 5 coins tries the balls; the others try the bones.
struct CoinsCase {
  const char* name;
  int coins;
  bool fed;
  int coinsAfter;
};

TEST_F(AnimalCareTest, ATreatIsGivenOnlyWhenTheCoinsCoverIt) {
  // Balls cost 5, bones 10.
  const std::vector<CoinsCase> cases = {
      {"exactly the price of the balls", 5, true, 0},
      {"one coin short of the bones", 9, false, 9},
      {"nothing", 0, false, 0},
  };
  for (const CoinsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.coins);
    Pick("Dog");
    const std::string treat = c.coins == 5 ? "Balls" : "Bones";
    // The blocker lies over a treat exactly when the coins do not cover it, so it is checked
    // before the drag.
    EXPECT_EQ(PartShown(std::string(AnimalMiniGame::kTreats) + "/" + treat + "/Blocker"), !c.fed);
    Feed(treat);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Animator().State(), c.fed ? "walk" : "idle");
    // The index moves to 1 as soon as a treat is accepted; the next test shows it back at 0 after
    // the visit.
    EXPECT_EQ(game_->index, c.fed ? 1 : 0);
  }
}

// The refused drags come at 0.5 s, while the pet walks, and at 2 s, while it eats. 50 coins less 8
// for the fish leave 42; accepting the bones or balls as well would leave less.
TEST_F(AnimalCareTest, ASecondTreatWhileThePetIsBusyIsRefusedSoOneTreatPaysOnce) {
  Open(50);
  Pick("Cat");
  const float stars = Community();
  Feed("Fish");
  Seconds(0.5f);
  Feed("Bones");  // on its way
  Seconds(1.5f);
  Feed("Balls");  // eating
  EXPECT_EQ(Coins(), 42) << "only the fish was paid";
  EXPECT_FALSE(PartShown("EndPanel"));
  Seconds(4);
  ASSERT_TRUE(PartShown("EndPanel"));
  EXPECT_EQ(Reward(), "+1");
  // Longer than a complete visit of 5.7 s, so a second visit waiting in line would have paid by
  // now.
  Seconds(6);
  EXPECT_FLOAT_EQ(Community() - stars, 1) << "one award, and the pet stays home";
  EXPECT_EQ(Animator().State(), "idle");
  EXPECT_EQ(game_->index, 0);
}

// The limit itself does not count: 300 leaves the pet idle, 301 makes it jump.
TEST_F(AnimalCareTest, AStrokeLongerThanTheThresholdMakesThePetJump) {
  Open(50);
  Pick("Dog");
  Stroke(300);
  EXPECT_EQ(Animator().State(), "idle");
  Stroke(301);
  EXPECT_EQ(Animator().State(), "jump");
  Seconds(2.1f);
  EXPECT_EQ(Animator().State(), "idle");
  EXPECT_FALSE(PartShown("EndPanel")) << "petting is no stage of the visit";
}

TEST_F(AnimalCareTest, LeavingMidVisitKeepsThePaidCoinsSpentAndFreesTheTown) {
  Open(50);
  Pick("Cat");
  Feed("Bones");
  Seconds(0.5f);
  // Taken while the pet is still on its way, before any award. The 6 s after leaving outlast the
  // rest of the visit, so a late payment would show as a difference.
  const float stars = Community();
  TapObject(Part(AnimalMiniGame::kBack));
  Frames(2);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  EXPECT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Empty);
  EXPECT_EQ(Coins(), 40);
  Seconds(6);
  EXPECT_FLOAT_EQ(Community(), stars) << "nothing of the left visit pays later";
}

TEST_F(AnimalCareTest, TheCommunityServicesAnimalCareButtonPlaysTheGameAndItsEndClosesThePanel) {
  Build("en");
  GameObject& panel = *Find("Town/Panels/Screens/CommunityServicePanel");
  GameObject& animals = *panel.Find("Services/Buttons/Animals");
  // Switched on by hand, so the test does not depend on what would normally enable the button.
  animals.GetComponent<Button>()->interactable = true;
  UIPanelsManager::Instance->OpenPanel(BuildingType::Community_Service);
  UIPanelsManager::Instance->OnGirlReachedTheBuilding();
  Frames(30);
  // The limit of 100 taps keeps a dialogue that never closes from hanging the test; the assertion
  // on the panel then fails instead.
  for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
  ASSERT_TRUE(panel.ActiveInHierarchy());
  TapObject(animals);
  Frames(1);
  // Open is not used here, so game_ is set by hand before Part and Pick need it. The coins are not
  // set either: the starting record has to cover the 5 for the balls.
  game_ = dynamic_cast<AnimalMiniGame*>(launcher_->CreatedMiniGame());
  ASSERT_NE(game_, nullptr);
  EXPECT_TRUE(PartShown(AnimalMiniGame::kChoose));
  Pick("Cat");
  Feed("Balls");
  Seconds(6);
  ASSERT_TRUE(PartShown("EndPanel"));
  TapObject(Part("EndPanel/Continue"));
  Frames(2);
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
  // The next opening starts with the choices, not with the game again.
  UIPanelsManager::Instance->OpenPanel(BuildingType::Community_Service);
  UIPanelsManager::Instance->OnGirlReachedTheBuilding();
  Frames(30);
  EXPECT_TRUE(panel.ActiveInHierarchy());
  EXPECT_EQ(launcher_->CreatedMiniGame(), nullptr);
}

// The paths in both lists are relative to the game's root, as Part expects them.
struct AnimalLevelCase {
  std::int32_t day;
  float fraction;  // of the day gone when the game opens
  std::vector<std::string> open;
  std::vector<std::string> closed;
};

// The pets and treats open by the day and time the game opens at, as the animals' table says
// (levels 0, 8 and 9); the others are not there, not even once a pet is picked.
TEST_F(AnimalCareTest, PetsAndTreatsOpenByTheDayAndTimeTheGameOpensAt) {
  // Day 8 is listed twice because the day alone does not decide: at its start the dog is still
  // closed, at half the day it is open.
  const std::vector<AnimalLevelCase> cases = {
      {7, 0.9f, {"Choose/Pets/Cat", "Treats/Balls", "Treats/Fish"}, {"Choose/Pets/Dog", "Treats/Bones"}},
      {8, 0, {"Choose/Pets/Cat", "Treats/Balls", "Treats/Fish"}, {"Choose/Pets/Dog", "Treats/Bones"}},
      {8, 0.5f, {"Choose/Pets/Cat", "Choose/Pets/Dog", "Treats/Balls", "Treats/Fish"}, {"Treats/Bones"}},
      {9, 0.5f, {"Choose/Pets/Cat", "Choose/Pets/Dog", "Treats/Balls", "Treats/Fish", "Treats/Bones"}, {}},
  };
  for (const AnimalLevelCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " at " + std::to_string(c.fraction));
    Open(50, c.day, c.fraction);
    // ActiveSelf reads the part's own switch, so the treats can be checked before a pet is picked,
    // whatever their parent's state.
    for (const std::string& part : c.open) EXPECT_TRUE(Part(part).ActiveSelf()) << part;
    for (const std::string& part : c.closed) EXPECT_FALSE(Part(part).ActiveSelf()) << part;
    Pick("Cat");
    for (const std::string& part : c.open) {
      // The pet choices are skipped: the pick is made, and from here on the treats matter.
      if (part.starts_with("Treats/")) EXPECT_TRUE(PartShown(part)) << part;
    }
    for (const std::string& part : c.closed) EXPECT_FALSE(PartShown(part)) << part;
  }
}

TEST_F(AnimalCareTest, EachActionPlaysTheStateOfItsNameUnlessThePetIsDead) {
  Open(50);
  Pick("Cat");
  auto& animation = *Pet().Find("Body")->GetComponent<AnimalAnimation>();
  // Member pointers of the base class, called on the pet's AnimalAnimation. The last row differs
  // from the rest: completing an animation has no state of its own and leads back to idle.
  const std::vector<std::pair<void (CharacterAnimation::*)(), const char*>> actions = {
      {&CharacterAnimation::Eat, "eat"},
      {&CharacterAnimation::Eat2, "eat2"},
      {&CharacterAnimation::Idle, "idle"},
      {&CharacterAnimation::Idle2, "idle2"},
      {&CharacterAnimation::Jump, "jump"},
      {&CharacterAnimation::Jump2, "jump2"},
      {&CharacterAnimation::Sleep, "sleep"},
      {&CharacterAnimation::Sleep2, "sleep2"},
      {&CharacterAnimation::Walk, "walk"},
      {&CharacterAnimation::Walk2, "walk2"},
      {&CharacterAnimation::PlayAnimationComplete, "idle"},
  };
  GameObject& head = *Pet().Find("Body/Head");
  const float restRotation = head.Transform().localRotation;
  for (const auto& [action, state] : actions) {
    SCOPED_TRACE(state);
    (animation.*action)();
    EXPECT_EQ(Animator().State(), state);
    // Gives each state time to move the head, so the rest pose check after the loop has something
    // to undo.
    Seconds(0.3f);
  }
  animation.Idle();
  EXPECT_FLOAT_EQ(head.Transform().localRotation, restRotation) << "each state starts from the rest pose";
  // Set while idle, so the refused Walk must leave both the animator's state and the acting value
  // at idle.
  animation.IsDead = true;
  animation.Walk();
  EXPECT_EQ(Animator().State(), "idle");
  EXPECT_EQ(animation.CurrentActing(), Acting::Idle);
}

}  // namespace
}  // namespace kt::test
