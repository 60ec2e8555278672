/*
 * Taps through the donation features of the shipped town and checks the player record, the journal
 * and the scene objects after each step. A run writes a JSON record into a temporary folder, loads
 * it through a fresh platform and game data, builds the town over them and steps the scene by
 * fixed frames. The helpers form a chain: the record is built first, then a building is opened,
 * and only then can its donation buttons be tapped. Restarting replaces the game data, journal,
 * platform and scene but keeps the folder, which is how the tests see what was really saved. The
 * city hall fixture reuses all of this for a donation screen whose amount is set by plus and minus
 * buttons.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/charity/CharityControl.h"
#include "game/charity/TargetCharity.h"
#include "game/core/GameData.h"
#include "game/journal/ActivityData.h"
#include "game/minigames/MiniGameMode.h"
#include "game/town/TownBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerTap.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

constexpr const char* kPanel = "Town/Panels/Screens/CommunityServicePanel";
constexpr const char* kCharity = "Town/Panels/Screens/CommunityServicePanel/Services/Charity";
constexpr const char* kTrees = "Town/City/CharityTargets/Trees";

// Falls back to the working directory when KT_SOURCE_DIR is unset; a null pointer must not reach
// std::string.
std::string ShippedContent() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// The shipped town over a record of the test's own, past the day's story, where the charity is
// reached by taps as a child reaches it.
class Charity : public ::testing::Test {
 protected:
  // The scene goes while a platform is still current. The current pointer is then cleared before
  // the members are destroyed, so it never outlives platform_.
  ~Charity() override {
    scene_.reset();
    Platform::SetCurrent(nullptr);
  }

  // Day 5 with the charity open, English; the fields given replace those.
  void Build(const std::string& fields) {
    std::string text =
        R"({"firstTimePlay":false,"isArabic":false,"daysCount":5,"currentCoins":60,)"
        R"("currentStoryEvent":22,"tutorialIndex":20,"UnlockedBuilding":[true,true,true,true,true,)"
        R"(true,true,false,false,false,false],"UnlockedCommunityService":[true,false,true])";
    // Extra fields follow the defaults, so a key such as currentCoins can stand twice in the text,
    // and the tests count on the later value winning.
    if (!fields.empty()) text += "," + fields;
    ASSERT_TRUE(FileSystem::WriteAtomic(data_.File("PlayerData"), text + "}"));
    Restart();
  }
  // The app closed and opened again over the same data folder.
  void Restart() {
    // The scene was built over references to *game_ and *journal_, so it has to go before either
    // is replaced.
    scene_.reset();
    game_ = std::make_unique<GameData>();
    journal_ = std::make_unique<ActivityData>();
    PlatformOverrides overrides;
    overrides.dataFolder = data_.Path();
    overrides.language = "en";
    overrides.offline = true;
    platform_ = std::make_unique<Platform>(overrides);
    // Must come before Load: the data folder is known only to the platform, and Load is handed
    // nothing but the content path.
    Platform::SetCurrent(platform_.get());
    ASSERT_FALSE(game_->Load(ShippedContent()));
    scene_ = std::make_unique<Scene>();
    scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    TownBuilder(*game_, *journal_, {ShippedContent(), 1, false, ""}).Build(*scene_);
    Frames(2);
    // Clears any dialogue the town opens with, so that later taps reach the town. The limit of 100
    // ends the loop if the box never closes.
    for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Step(Scene::kFixedStep);
  }
  GameObject* Find(const std::string& path) const { return scene_->Root().Find(path); }
  // True only if the object exists and all its parents are active too; a missing path counts as
  // not shown.
  bool Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  void Tap(const std::string& path) {
    GameObject* object = Find(path);
    // A fatal assertion leaves only this helper, so the calling test carries on after a missing
    // path.
    ASSERT_NE(object, nullptr) << path;
    TapMiddleOf(*scene_, *object);
    Frames(1);
  }
  // The dialogue a donation starts, tapped away.
  void Dialogue() {
    for (int tap = 0; tap < 20 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
  }
  void OpenCharity() {
    Tap("Town/City/Buildings/CommunityService");
    // Opening takes time after the tap, so this polls frame by frame for up to 900 frames, which
    // is 15 seconds at 60 frames a second.
    for (int frame = 0; frame < 900 && !Shown(kPanel); ++frame) Frames(1);
    ASSERT_TRUE(Shown(kPanel));
    Frames(40);
    // A choice the story has not opened shows its lock.
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Services/Buttons/Animals/Locked"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Services/Buttons/Donation/Locked"));
    Tap(std::string(kPanel) + "/Services/Buttons/Donation");
    ASSERT_TRUE(Shown(kCharity));
  }
  // Goes through the real button, so a cover lying over it can stop the donation. The amount must
  // be one that has a button, such as 10, 20 or 30.
  void Donate(int amount) {
    Tap(std::string(kCharity) + "/Buttons/Donate" + std::to_string(amount));
    Dialogue();
  }
  // The path must name an existing object with a Label, since neither lookup is checked.
  std::string Text(const std::string& path) const { return Find(path)->GetComponent<Label>()->Text(); }
  // Counts each tree's own flag, not its parents', so the result doesn't depend on whether the
  // town around the trees is visible.
  int TreesShown() const {
    int shown = 0;
    const GameObject* trees = Find(kTrees);
    for (size_t i = 0; i < trees->ChildCount(); ++i) shown += trees->Child(i)->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Fetch it anew after Restart, which destroys the GameData this reference points into.
  PlayerData& Record() { return game_->playerData; }

  // Members are destroyed in reverse order, so the folder outlives the platform, game data and
  // scene that work over it.
  test::TempFolder data_;
  test::LogCapture log_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<GameData> game_;
  std::unique_ptr<ActivityData> journal_;
  std::unique_ptr<Scene> scene_;
};

TEST_F(Charity, DonationsFillTheTargetAndATreeFliesOntoTheMapWhereItStaysAfterARestart) {
  Build("");
  EXPECT_EQ(TreesShown(), 0);
  OpenCharity();
  EXPECT_EQ(Text(std::string(kCharity) + "/Progress/Target"), "40") << "the first target is authored";
  // Sizes are taken before donating, so the checks below hold whatever the journal already
  // contains.
  const size_t english = journal_->ActivityListData().size();
  const size_t arabic = journal_->ActivityListData_Arabic().size();
  // 60 - 20 leaves 40 coins, and 20 of the target's 40 fills half the bar.
  Donate(20);
  EXPECT_EQ(Record().CurrentCoins(), 40);
  EXPECT_EQ(Record().CurrentDonatedCoins(), 20);
  EXPECT_EQ(Record().ProgressDonation(), 20);
  EXPECT_FLOAT_EQ(Record().CommunityEngagementBar(), 0.5f);
  EXPECT_EQ(Text(std::string(kCharity) + "/Progress/Current"), "20");
  // The donation's line and its star line, in both languages.
  ASSERT_EQ(journal_->ActivityListData().size(), english + 4);
  ASSERT_EQ(journal_->ActivityListData_Arabic().size(), arabic + 4);
  // The new entries start at index `english`, so this looks at the second of the four.
  EXPECT_NE(journal_->ActivityListData()[english + 1].find("You Donated 20 coins."), std::string::npos);
  EXPECT_NE(journal_->ActivityListData_Arabic()[arabic + 1].find("لقد تبرعت ب 20 جنية"), std::string::npos);

  // 20 + 30 = 50 passes the target of 40: progress returns to 0, not 10, and the next target
  // becomes current.
  Donate(30);  // overshoots: the surplus is not carried over
  EXPECT_EQ(Record().TreesIndex(), 1);
  EXPECT_EQ(Record().CurrentCharityTarget(), 1);
  EXPECT_EQ(Record().ProgressDonation(), 0);
  EXPECT_TRUE(Shown("Town/CharityFlights/Tree"));
  // Three seconds, enough for the flight to end and the tree to appear in its slot.
  Frames(60 * 3);
  EXPECT_FALSE(Shown(kPanel)) << "the building closes so the child sees the town grow";
  EXPECT_FALSE(Shown("Town/CharityFlights/Tree"));
  EXPECT_EQ(TreesShown(), 1);
  const GameObject* tree = Find(std::string(kTrees) + "/Tree0");
  EXPECT_TRUE(tree->ActiveInHierarchy());

  Restart();
  EXPECT_EQ(TreesShown(), 1);
  EXPECT_EQ(Record().ProgressDonation(), 0) << "a reached target is saved empty, never reached again";
  EXPECT_EQ(Record().CurrentCharityTarget(), 1);
}

// Arabic reads from the right: the goal comes first there, the buttons last, each button's cover
// and the goal's picture move with them, and the close button takes the other corner.
TEST_F(Charity, ThePanelReadsFromTheRightInArabic) {
  // Looks the object up on each call, so it stays valid when the loop below builds a new scene.
  const auto middle = [this](const std::string& path) {
    const Rect box = Find(std::string(kCharity) + "/" + path)->Transform().WorldBounds();
    return Vec2{box.x + box.w / 2, box.y + box.h / 2};
  };
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    Build("");
    // Set after the town is built and before the panel opens, so the panel has to take its
    // direction from the record at that point.
    Record().isArabic = arabic;
    OpenCharity();
    // One comparison serves both languages: Card0 must lie to the right of Card1 in Arabic and
    // must not in English.
    EXPECT_EQ(middle("Cards/Card0").x > middle("Cards/Card1").x, arabic);
    EXPECT_EQ(middle("Cards/Card1").x > middle("Cards/Card2").x, arabic);
    EXPECT_EQ(middle("Close").x < 960, arabic);
    const char* const onTheGoal[] = {arabic ? "Cards/Titles/Arabic" : "Cards/Titles/English", "Target"};
    for (const char* path : onTheGoal) EXPECT_NEAR(middle(path).x, middle("Cards/Card0").x, 1) << path;
    EXPECT_NEAR(middle("Buttons").x, middle("Cards/Card2").x, 1);
    for (const char* amount : {"10", "20", "30"}) {
      const Vec2 button = middle(std::string("Buttons/Donate") + amount);
      const Vec2 cover = middle(std::string("Blockers/Blocker") + amount);
      EXPECT_NEAR(button.x, cover.x, 1) << amount;
      EXPECT_NEAR(button.y, cover.y, 1) << amount;
      EXPECT_EQ(middle(std::string("Buttons/Donate") + amount + "/Text").x < button.x, arabic)
          << "the amount sits beside the heart, which Arabic turns to the right";
    }
  }
}

TEST_F(Charity, NoDonationGoesBeyondTheCoinsInHandAndTheButtonsAreCoveredBelowTheirThresholds) {
  // 25 coins cover the buttons for 10 and 20 but not 30.
  Build(R"("currentCoins":25)");
  OpenCharity();
  Frames(1);
  const std::string blockers = std::string(kCharity) + "/Blockers/Blocker";
  EXPECT_FALSE(Shown(blockers + "10"));
  EXPECT_FALSE(Shown(blockers + "20"));
  EXPECT_TRUE(Shown(blockers + "30"));
  Donate(30);  // the cover takes the tap
  EXPECT_EQ(Record().CurrentCoins(), 25);
  // Calling the control directly gets past the covers, so its own check is tested: one coin too
  // many, nothing, and a negative amount that would otherwise add coins.
  auto* control = Find(kCharity)->GetComponent<CharityControl>();
  for (const int amount : {26, 0, -5}) {
    control->Donate(amount);
    EXPECT_EQ(Record().CurrentCoins(), 25) << amount;
    EXPECT_EQ(Record().ProgressDonation(), 0) << amount;
    EXPECT_EQ(Record().CurrentDonatedCoins(), 0) << amount;
  }
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "is refused"));
  EXPECT_EQ(MiniGameMode::Get(*control), MiniGameType::Charity);
  // Closed, the charity gives the town back to the building it was opened in.
  Tap(std::string(kCharity) + "/Close");
  EXPECT_FALSE(Shown(kCharity));
  EXPECT_EQ(MiniGameMode::Get(*control), MiniGameType::CommunityService) << "the open building's mode";
  Tap(std::string(kPanel) + "/Services/Buttons/Donation");
  // 25 - 20 leaves 5 coins, below even the smallest button, so its cover must appear as well.
  Donate(20);
  Frames(1);
  EXPECT_EQ(Record().CurrentCoins(), 5);
  EXPECT_TRUE(Shown(blockers + "10"));
}

TEST_F(Charity, ARecordWithoutAGoalGetsTheFirstTargetSoOneCoinNeverCompletesIt) {
  // With a goal of 0 any donation would already reach it, so opening the charity has to put 40 in
  // its place.
  Build(R"("targetDonation":0,"progressDonation":0)");
  OpenCharity();
  EXPECT_EQ(Record().TargetDonation(), 40);
  Donate(10);
  EXPECT_EQ(Record().TreesIndex(), 0);
  EXPECT_EQ(Record().ProgressDonation(), 10);
  // A target of 0 gives 0 instead of a division by zero; 10 of 40 gives 0.25, and 50 of 40 is
  // capped at 1.
  EXPECT_FLOAT_EQ(CharityControl::Progress(10, 0), 0);
  EXPECT_FLOAT_EQ(CharityControl::Progress(10, 40), 0.25f);
  EXPECT_FLOAT_EQ(CharityControl::Progress(50, 40), 1);
}

// The kinds take turns; a kind with every slot taken keeps them all shown.
TEST_F(Charity, AFullKindStaysFullyShownAndTheThirdTargetSendsAWaterCooler) {
  Build(
      R"("treesIndex":6,"lightPostsIndex":3,"waterCoolerIndex":1,"currentCharityTarget":2,"progressDonation":30,)"
      R"("currentCoins":100)");
  EXPECT_EQ(TreesShown(), 6);
  OpenCharity();
  // 30 + 10 reaches the target, and the turn wraps from the third kind (2) back to the first (0).
  Donate(10);
  EXPECT_EQ(Record().CurrentCharityTarget(), 0);
  EXPECT_EQ(Record().WaterCoolerIndex(), 2);
  EXPECT_TRUE(Shown("Town/CharityFlights/WaterCooler"));
  Frames(60 * 3);
  // The index counts coolers already earned, so going from 1 to 2 fills the slot numbered 1.
  EXPECT_TRUE(Find("Town/City/CharityTargets/WaterCoolers/Cooler1")->ActiveSelf());
  OpenCharity();
  Donate(30);
  Donate(10);
  // The index goes on counting past the six tree slots, so showing trees must cope with 7, here
  // and again when it is loaded after the restart.
  EXPECT_EQ(Record().TreesIndex(), 7);
  Frames(60 * 3);
  EXPECT_EQ(TreesShown(), 6);
  Restart();
  EXPECT_EQ(TreesShown(), 6);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

constexpr const char* kCityHall = "Town/Panels/Screens/CityHallPanel";

class CityHall : public Charity {
 protected:
  // Unlocks the eighth building as well, which the default record keeps locked. `fields` must not
  // be empty, because a comma always precedes it.
  void Open(const std::string& fields) {
    Build(R"("UnlockedBuilding":[true,true,true,true,true,true,true,true,false,false,false],)" + fields);
    Tap("Town/City/Buildings/CityHall");
    for (int frame = 0; frame < 900 && !Shown(kCityHall); ++frame) Frames(1);
    ASSERT_TRUE(Shown(kCityHall));
    Frames(40);
  }
  void Press(const char* button) { Tap(std::string(kCityHall) + "/Donation/" + button); }
  std::string Amount() const { return Text(std::string(kCityHall) + "/Donation/Amount"); }
  // Reads the button's enabled state without pressing it.
  bool Responds(const char* button) const {
    return Find(std::string(kCityHall) + "/Donation/" + button)->GetComponent<Button>()->Enabled();
  }
};

TEST_F(CityHall, TheAmountGrowsInStepsUpToTheCoinsAndShrinksBackToNothing) {
  Open(R"("currentCoins":23)");
  EXPECT_EQ(Text(std::string(kCityHall) + "/Donation/CurrentCoins"), "23 EGP");
  EXPECT_FALSE(Responds("Remove"));
  EXPECT_TRUE(Responds("Add"));
  struct Step {
    const char* press;
    const char* amount;
    bool add, remove;
  };
  // With 23 coins and steps of 5 the amount stops at 20, since 25 would exceed the coins. Add goes
  // dead there and Remove goes dead at 0.
  const Step steps[] = {
      {"Add", "5", true, true},     {"Remove", "0", true, false}, {"Add", "5", true, true},
      {"Add", "10", true, true},    {"Add", "15", true, true},    {"Add", "20", false, true},
      {"Add", "20", false, true},  // the button no longer responds
      {"Remove", "15", true, true}, {"Remove", "10", true, true}, {"Remove", "5", true, false},
  };
  for (const Step& s : steps) {
    Press(s.press);
    EXPECT_EQ(Amount(), s.amount) << s.press << " to " << s.amount;
    EXPECT_EQ(Responds("Add"), s.add) << s.press << " to " << s.amount;
    EXPECT_EQ(Responds("Remove"), s.remove) << s.press << " to " << s.amount;
  }
}

TEST_F(CityHall, AGiftMovesOnlyCoinsAndStartsTheAmountAgain) {
  Open(R"("currentCoins":23,"progressDonation":10,"targetDonation":40)");
  const size_t journal = journal_->ActivityListData().size();
  // Two presses make 10, so giving leaves 23 - 10 = 13 coins.
  Press("Add");
  Press("Add");
  Press("Give");
  EXPECT_EQ(Record().CurrentCoins(), 13);
  EXPECT_EQ(Record().CurrentDonatedCoins(), 10);
  EXPECT_EQ(Amount(), "0");
  EXPECT_EQ(Text(std::string(kCityHall) + "/Donation/DonatedCoins"), "10 EGP");
  EXPECT_FALSE(Responds("Remove"));
  // This 10 is the progress the record started with, not the gift: unlike the charity, the city
  // hall leaves the target, the engagement bar and the journal alone.
  EXPECT_EQ(Record().ProgressDonation(), 10);
  EXPECT_FLOAT_EQ(Record().CommunityEngagementBar(), 0);
  EXPECT_EQ(journal_->ActivityListData().size(), journal);
  // Coins spent elsewhere while the amount stood: the transaction refuses and the amount goes back.
  Press("Add");
  Press("Add");
  // Leaves 13 - 10 = 3 coins under a standing amount of 10, so Give must take nothing and the
  // donated total stays at the first gift's 10.
  Record().UpdatePlayerCoins(-10);
  Press("Give");
  EXPECT_EQ(Record().CurrentCoins(), 3);
  EXPECT_EQ(Record().CurrentDonatedCoins(), 10);
  EXPECT_EQ(Amount(), "0");
}

}  // namespace
}  // namespace kt
