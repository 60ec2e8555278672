/*
 * Plays the gift shop's saving jar by tapping its controls and compares the player record with
 * what the panel shows. Each test first goes through StartSavingForTheDoll, which builds the
 * scene, opens the shop, picks the doll and confirms, leaving the jar in its in-progress state.
 * The goal is 50 coins, so a fifth is 10 coins and is worth half a star the first time it is
 * reached. Restart rebuilds the scene from the saved file, so only what was written to disk
 * survives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "tests/game/shops/ShopsFixture.h"

namespace kt::test {
namespace {

using C = ItemCategory;

// The jar beside the gift shop, toward the doll (50 coins), saving 5 at a time.
class SavingJar : public ShopsFixture {
 protected:
  static std::string Part(const std::string& path) { return std::string(kJar) + "/" + path; }
  static std::string Gift(const std::string& name) {
    return std::string(kGiftShop) + "/Goods/GoodsRow/" + name;
  }

  // Must run first in a test, since it builds the scene that all other helpers look into. The
  // record starts with no goal, so the jar opens on the choice of a gift.
  void StartSavingForTheDoll(std::int32_t coins) {
    Build(R"({"currentCoins":)" + std::to_string(coins) +
          R"(,"isArabic":false,"savingItemInfo":{"ItemCategory":-1,)"
          R"("CurrentSavingAmount":0,"TargetSavingAmount":0,"isCurrentlySaving":false,"rewardedFifths":0}})");
    Open(BuildingType::Gift_Shop);
    ASSERT_TRUE(Shown(Part("ConfirmItem")));
    EXPECT_EQ(Text(Part("ConfirmItem/Confirm/Text")), "Select the item you want to save for");
    EXPECT_FALSE(Button(Part("ConfirmItem/Confirm"))->interactable);
    Tap(Gift("Giftshop_Doll"));
    EXPECT_EQ(Text(Part("ConfirmItem/Confirm/Text")), "Start Saving 50 For Doll");
    // A second PlayerData reads the file before Confirm is tapped, which proves that the tap on
    // the gift did the saving.
    PlayerData onDisk;
    onDisk.Activate();
    onDisk.LoadData();
    EXPECT_EQ(onDisk.SavingItemInfo().ItemCategory, C::Giftshop_Doll) << "the chosen gift is saved at once";
    Tap(Part("ConfirmItem/Confirm"));
    ASSERT_TRUE(Shown(Part("InProgress")));
  }
  // The jar reopened as after a restart: a new scene over the saved record.
  void Restart() {
    // The record text comes from a fresh PlayerData, so progress held only in memory would be lost
    // here and the checks after it would fail.
    EndScene();
    PlayerData reloaded;
    reloaded.Activate();
    reloaded.LoadData();
    Build(reloaded.SaveText());
    Open(BuildingType::Gift_Shop);
  }
  // Inside this class the method's name hides the type, hence the qualified kt::Button. A path
  // that does not exist gives null.
  kt::Button* Button(const std::string& path) const {
    GameObject* object = Find(path);
    return object ? object->GetComponent<kt::Button>() : nullptr;
  }
  // The fill is a share from 0 to 1: 20 of 50 coins is 0.4.
  float Fill() const { return Find(Part("Jar/Fill"))->GetComponent<Image>()->fillAmount; }
  float Stars() const { return record_.FinancialAwarenessBar(); }
};

// The steps run on one jar, each starting from the result of the one before.
TEST_F(SavingJar, EachFifthPaysHalfAStarOncePerGoalWhateverIsTakenOutOrRestarted) {
  StartSavingForTheDoll(100);
  struct Step {
    const char* action;  // save, out, restart
    float jar;
    float stars;
  };
  // The jar reaches 20 with 1 star, drops to 10 and climbs back to 20, and the stars stay at 1.
  // The next half star comes only at 30, and it is not paid again after the second restart.
  const std::vector<Step> steps = {
      {"save", 5, 0},     {"save", 10, 0.5f}, {"save", 15, 0.5f},    {"save", 20, 1},    {"out", 15, 1},
      {"out", 10, 1},     {"save", 15, 1},    {"save", 20, 1},       {"restart", 20, 1}, {"save", 25, 1},
      {"save", 30, 1.5f}, {"out", 25, 1.5f},  {"restart", 25, 1.5f}, {"save", 30, 1.5f}, {"save", 35, 1.5f},
      {"save", 40, 2},    {"save", 45, 2},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + ": " + step.action);
    const std::string action = step.action;
    if (action == "save") Tap(Part("InProgress/Save"));
    if (action == "out") Tap(Part("InProgress/TakeOut"));
    if (action == "restart") Restart();
    EXPECT_EQ(record_.SavingItemInfo().CurrentSavingAmount, step.jar);
    EXPECT_EQ(Text(Part("InProgress/Saved")), std::to_string(static_cast<int>(step.jar)));
    EXPECT_FLOAT_EQ(Fill(), step.jar / 50);
    EXPECT_FLOAT_EQ(Stars(), step.stars);
    // Saving and taking out only move coins between purse and jar: with 30 in the jar, 70 are left
    // to spend.
    EXPECT_EQ(record_.CurrentCoins() + record_.SavingItemInfo().CurrentSavingAmount, 100);
  }
  // The last five fill the jar: the doll arrives with its own stars and the jar starts over.
  Tap(Part("InProgress/Save"));
  EXPECT_EQ(Held(C::Giftshop_Doll), 1);
  // The doll is paid for from the jar, so the purse keeps the 50 coins that were never put in.
  EXPECT_EQ(record_.CurrentCoins(), 50);
  EXPECT_FLOAT_EQ(Stars(), 2.5f);
  EXPECT_FALSE(record_.SavingItemInfo().isCurrentlySaving);
  EXPECT_EQ(record_.SavingItemInfo().ItemCategory, C::None);
  // The count of paid fifths goes back to zero with the goal, so that the next goal can earn its
  // own.
  EXPECT_EQ(record_.SavingItemInfo().rewardedFifths, 0);
  EXPECT_TRUE(Shown(Part("ConfirmItem")));
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_EQ(English().back(), "You Saved For Doll");
  EXPECT_EQ(Arabic().back(), " لقد حفظت المال من اجل دمية");
  // The display of the new item is checked only after 70 more frames, not right after the tap.
  Frames(70);
  EXPECT_TRUE(Shown("AcquireItem/Main"));
}

TEST_F(SavingJar, TheGiftsAreDimmedOnlyWhileSavingEvenAfterARestart) {
  StartSavingForTheDoll(100);
  const auto dimmed = [this](const char* gift) { return !Button(Gift(gift))->interactable; };
  EXPECT_TRUE(dimmed("Giftshop_Scooter"));
  // A gift pressed while saving changes nothing.
  Tap(Gift("Giftshop_Scooter"));
  EXPECT_EQ(record_.SavingItemInfo().ItemCategory, C::Giftshop_Doll);
  Restart();
  // The chosen gift is dimmed like the others, so the goal cannot be picked a second time.
  EXPECT_TRUE(dimmed("Giftshop_Doll"));
  EXPECT_TRUE(Shown(Part("InProgress")));
  EXPECT_EQ(Text(Part("ItemName")), "Doll");
  EXPECT_EQ(Text(Part("InProgress/Target")), "50");
}

TEST_F(SavingJar, TheAmountStaysBetweenNothingAndTheRestAndAReopeningStartsAtFive) {
  StartSavingForTheDoll(100);
  struct Case {
    const char* control;
    int taps;
    const char* amount;
    bool canSave;
  };
  // The cases share one jar, so their order matters: 5 plus three taps is 20, the next twenty stop
  // at 50, twenty down stop at 0, and one more gives 5.
  const std::vector<Case> cases = {
      {"More", 3, "20", true},
      {"More", 20, "50", true},  // never past what the doll still needs
      {"Less", 20, "0", false},  // never below nothing, and nothing cannot be saved
      {"More", 1, "5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " x" + std::to_string(c.taps));
    for (int i = 0; i < c.taps; ++i) Tap(Part(std::string("InProgress/") + c.control));
    EXPECT_EQ(Text(Part("InProgress/Amount")), c.amount);
    EXPECT_EQ(Text(Part("InProgress/Save/Text")), std::string("+") + c.amount);
    EXPECT_EQ(Button(Part("InProgress/Save"))->interactable, c.canSave);
  }
  // This raises the amount to 10 before closing, so the 5 seen after reopening is a real reset and
  // not a leftover.
  Tap(Part("InProgress/More"));
  Close();
  Open(BuildingType::Gift_Shop);
  EXPECT_EQ(Text(Part("InProgress/Amount")), "5");
}

TEST_F(SavingJar, AJumpOverSeveralFifthsPaysOneHalfStarAndAnEmptyJarGivesNothingBack) {
  StartSavingForTheDoll(100);
  // Taking out of an empty jar is refused.
  EXPECT_FALSE(Button(Part("InProgress/TakeOut"))->interactable);
  Tap(Part("InProgress/TakeOut"));
  EXPECT_EQ(record_.CurrentCoins(), 100);
  // Four taps raise the amount from 5 to 25, so a single save passes the marks at 10 and 20. Only
  // half a star is paid, yet both fifths count as rewarded and cannot be claimed later.
  for (int i = 0; i < 4; ++i) Tap(Part("InProgress/More"));
  Tap(Part("InProgress/Save"));
  EXPECT_EQ(record_.SavingItemInfo().CurrentSavingAmount, 25);
  EXPECT_FLOAT_EQ(Stars(), 0.5f);
  EXPECT_EQ(record_.SavingItemInfo().rewardedFifths, 2);
  // The jar has 25, the doll needs 25 more: the amount is cut to the rest.
  EXPECT_EQ(Text(Part("InProgress/Amount")), "25");
}

// The amount starts at 5 and is not lowered to fit the 3 coins in the purse; the button is turned
// off instead. Tapping it anyway must move nothing.
TEST_F(SavingJar, TooFewCoinsKeepTheSaveButtonOff) {
  StartSavingForTheDoll(3);
  EXPECT_FALSE(Button(Part("InProgress/Save"))->interactable);
  Tap(Part("InProgress/Save"));
  EXPECT_EQ(record_.CurrentCoins(), 3);
  EXPECT_EQ(record_.SavingItemInfo().CurrentSavingAmount, 0);
}

}  // namespace
}  // namespace kt::test
