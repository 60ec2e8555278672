#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/DayClockSource.h"
#include "game/core/DonatedItems.h"
#include "game/core/GalleryItems.h"
#include "game/core/GenderType.h"
#include "game/core/Inventory.h"
#include "game/core/ItemActionAffection.h"
#include "game/core/ItemCategory.h"
#include "game/core/RecordSchema.h"
#include "game/core/SaveDataRuntimeBase.h"
#include "game/core/SavingInfo.h"
#include "game/core/StatisticsPublisher.h"
#include "game/core/StoryEventType.h"

namespace kt {

class Image;

// The one player record of a run: money, day, stars, belongings, looks, charity progress, story
// position, unlocks and language. It outlives the game scene, which only holds references to it.
// The save file's keys are the fields below in declaration order, from playerName to isArabic.
class PlayerData : public SaveDataRuntimeBase {
 public:
  PlayerData() : SaveDataRuntimeBase("PlayerData") {}

  // Fields the other parts read and write directly.
  bool firstQuiz = false;
  bool secQuiz = false;
  bool thirQuiz = false;
  bool forthQuiz = false;
  bool fifthQuiz = false;
  bool sixthQuiz = false;
  std::vector<bool> UnlockedBuilding;          // one per building button, from the authored values
  std::vector<bool> UnlockedCommunityService;  // 0 food bank, 1 animal shelter, 2 donation
  StoryEventType currentStoryEvent = StoryEventType::GameStart;
  std::int32_t tutorialIndex = 0;
  float CurrentTime = 0;
  float waitForFoodBankTimer = 0;
  bool isArabic = false;

  // Raised with (joy, community, financial) after UpdatePlayerHealth.
  Event<float, float, float> OnUpdatePlayerHealthPercentage;
  // Raised with the new coins after UpdatePlayerCoins.
  Event<std::int32_t> OnUpdatePlayerCoins;

  // Copies the clock's time into CurrentTime first, while a clock is attached.
  bool SaveData() override;
  void SetDayClock(const DayClockSource* clock) { dayClock_ = clock; }
  // Detaches only the given clock, so a stale one cannot detach its successor.
  void ClearDayClock(const DayClockSource* clock);
  // False once a reset has let go of the clock: its time belongs to the old game.
  bool HasDayClock(const DayClockSource* clock) const { return dayClock_ == clock; }
  void SetStatisticsPublisher(StatisticsPublisher* publisher) { publisher_ = publisher; }
  void ClearStatisticsPublisher(StatisticsPublisher* publisher);

  const std::string& PlayerName() const { return playerName; }
  float PlayerMaxProgress() const { return maxHealth; }
  std::int32_t CurrentCoins() const { return currentCoins; }
  std::int32_t SavingsCoins() const { return savingsCoins; }
  std::int32_t CurrentDonatedCoins() const { return currentDonatedCoins; }
  std::int32_t MarketSpentCoins() const { return marketSpentCoins; }
  std::int32_t DaysCount() const { return daysCount; }
  ItemCategory WishedItem() const { return wishedItem; }
  Inventory& PlayerInventory() { return playerInventory; }
  const Inventory& PlayerInventory() const { return playerInventory; }
  Inventory& PlayerShelf() { return playerShelf; }
  const Inventory& PlayerShelf() const { return playerShelf; }
  DonatedItems& PlayerDonatedItems() { return playerDonatedItems; }
  const DonatedItems& PlayerDonatedItems() const { return playerDonatedItems; }
  GalleryItems& PlayerGalleryItems() { return playerGalleryItems; }
  const GalleryItems& PlayerGalleryItems() const { return playerGalleryItems; }
  float JoyBar() const { return joyBar; }
  float TotalJoyBar() const { return totalJoyBar; }
  float CommunityEngagementBar() const { return communityEngagementBar; }
  float TotalCommunityEngagementBar() const { return totalCommunityEngagementBar; }
  float FinancialAwarenessBar() const { return financialAwarenessBar; }
  float TotalFinancialAwarenessBar() const { return totalFinancialAwarenessBar; }
  // Wellbeing, 0 to 100, apart from the stars: an item's effects must never turn into stars.
  float JoyWellbeing() const { return joyWellbeing; }
  float CommunityWellbeing() const { return communityWellbeing; }
  float FinancialWellbeing() const { return financialWellbeing; }
  std::int32_t Allowance() const { return allowance; }
  const SavingInfo& SavingItemInfo() const { return savingItemInfo; }
  void SetSavingItemInfo(const SavingInfo& info) { savingItemInfo = info; }
  std::int32_t HeadIndex() const { return headIndex; }
  std::int32_t PantsIndex() const { return pantsIndex; }
  std::int32_t BodyIndex() const { return bodyIndex; }
  std::int32_t ShoeIndex() const { return shoeIndex; }
  std::int32_t FullBodyIndex() const { return fullBodyIndex; }
  bool FirstTimePlay() const { return firstTimePlay; }
  kt::GenderType GenderType() const { return genderType; }
  std::int32_t TargetDonation() const { return targetDonation; }
  std::int32_t ProgressDonation() const { return progressDonation; }
  std::int32_t CurrentCharityTarget() const { return currentCharityTarget; }
  std::int32_t TreesIndex() const { return treesIndex; }
  void SetTreesIndex(std::int32_t value) { treesIndex = value; }
  std::int32_t LightPostsIndex() const { return lightPostsIndex; }
  void SetLightPostsIndex(std::int32_t value) { lightPostsIndex = value; }
  std::int32_t WaterCoolerIndex() const { return waterCoolerIndex; }
  void SetWaterCoolerIndex(std::int32_t value) { waterCoolerIndex = value; }
  std::int32_t WaitDayForRecycleBoth() const { return waitDayForRecycleBoth; }
  std::int32_t WaitDayForJuiceShop() const { return waitDayForJuiceShop; }

  // Money. Amounts are not checked (callers check affordability); sums stop at the limits of a
  // 32-bit integer instead of wrapping.
  void UpdatePlayerCoins(std::int32_t amount);
  void UpdateSavingsCoins(std::int32_t amount);
  void UpdatePlayerDonationCoins(std::int32_t amount);
  void UpdateMarketSpentCoins(std::int32_t amount);

  // Wellbeing: each entry adds its percentage to its value's wellbeing, clamped to 0..100; the
  // star bars are left alone.
  void UpdatePlayerHealth(const std::vector<ItemActionAffection>& itemActionAffections);
  void SavePlayerStars(float joyValue, float communityValue, float financialValue);
  void CalculateAccumulativeJoyStars(float joyValue);
  void CalculateAccumulativeCommStars(float commValue);
  void CalculateAccumulativeFinStars(float finValue);
  void RestWeek();

  void SetPlayerName(const std::string& newName);
  void SetHair(std::int32_t head) { headIndex = head; }
  void SetPant(std::int32_t hand) { pantsIndex = hand; }
  void SetTopBody(std::int32_t body) { bodyIndex = body; }
  void SetShoes(std::int32_t shoe) { shoeIndex = shoe; }
  void SetFullBody(std::int32_t fullBody) { fullBodyIndex = fullBody; }
  void SetGenderType(kt::GenderType _Type) { genderType = _Type; }
  void SetFirstTimePlay() { firstTimePlay = false; }
  void SetWishedItem(ItemCategory item) { wishedItem = item; }

  // Charity.
  void SetTargetDonation(std::int32_t target) { targetDonation = target; }
  bool UpdateProgressDonation(std::int32_t amount);
  void ResetPogressDonation() { progressDonation = 0; }
  void UpdateTargetDonationIndex(std::int32_t donationImagesCount);
  // The picture of the current target's image; "" when there is no image at that index.
  std::string UpdateTargetImage(const std::vector<Image*>& donationImages) const;

  // Booths visited after the tutorial close until the next day.
  void LockReycleBooth();
  void LockJuiceBooth();
  bool IsRecyclelock() const { return daysCount < waitDayForRecycleBoth; }
  bool IsJuicelock() const { return daysCount < waitDayForJuiceShop; }

  // The daily reset, run once per day rollover: the day counted and its allowance added, saved
  // together. The coins' listeners hear of the allowance when the new day is shown.
  void ResetDay();
  // Back to a new game: the reset values stay in memory and the file is deleted.
  void ResetPlayerData();

  static const RecordSchema<PlayerData>& Schema();

 protected:
  RecordJson ToJson() const override { return Schema().Write(*this); }
  void FromJson(const ParsedJson& object, JsonReadContext& context) override {
    Schema().Read(*this, object, context);
  }

 private:
  void PublishStatistics();

  std::string playerName;
  float maxHealth = 100;
  std::int32_t currentCoins = 0;
  std::int32_t savingsCoins = 0;
  std::int32_t currentDonatedCoins = 0;
  std::int32_t marketSpentCoins = 0;
  std::int32_t daysCount = 0;
  ItemCategory wishedItem = ItemCategory::Market_Sandwich;  // zero, like the other fields
  Inventory playerInventory;
  Inventory playerShelf;
  DonatedItems playerDonatedItems;
  GalleryItems playerGalleryItems;
  float joyBar = 0;
  float totalJoyBar = 0;
  float communityEngagementBar = 0;
  float totalCommunityEngagementBar = 0;
  float financialAwarenessBar = 0;
  float totalFinancialAwarenessBar = 0;
  std::int32_t allowance = 50;
  SavingInfo savingItemInfo{.ItemCategory = ItemCategory::Market_Sandwich};  // zeros
  std::int32_t headIndex = 0;
  std::int32_t pantsIndex = 0;
  std::int32_t bodyIndex = 0;
  std::int32_t shoeIndex = 0;
  std::int32_t fullBodyIndex = 0;
  bool firstTimePlay = false;
  kt::GenderType genderType = kt::GenderType::Boy;
  std::int32_t targetDonation = 0;
  std::int32_t progressDonation = 0;
  std::int32_t currentCharityTarget = 0;
  std::int32_t treesIndex = 0;
  std::int32_t waterCoolerIndex = 0;
  std::int32_t lightPostsIndex = 0;
  std::int32_t waitDayForRecycleBoth = -1;
  std::int32_t waitDayForJuiceShop = -1;
  // Saved after isArabic, so that files written before them still load.
  float joyWellbeing = 0;
  float communityWellbeing = 0;
  float financialWellbeing = 0;

  const DayClockSource* dayClock_ = nullptr;
  StatisticsPublisher* publisher_ = nullptr;
};

}  // namespace kt
