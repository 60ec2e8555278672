/*
 * Holds the player's saved progress and the operations that change it. Amounts are added with
 * saturation, after which a method may raise an event, publish statistics or save. The coin,
 * wellbeing and accumulated star updates change memory only and reach the save file with a later
 * SaveData. The day clock and the statistics publisher are optional pointers that the record uses
 * but does not delete. ResetDay moves a running game forward, while ResetPlayerData prepares a new
 * one.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace kt {
namespace {

// Stops at the limits instead of overflowing, which a loaded record near the limit could cause.
std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount) {
  std::int32_t sum;
  // Overflow needs both operands to have the same sign, so the sign of amount tells which limit
  // was passed: 2147483600 + 100 gives 2147483647.
  if (!__builtin_add_overflow(value, amount, &sum)) return sum;
  return amount > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

}  // namespace

const RecordSchema<PlayerData>& PlayerData::Schema() {
  using P = PlayerData;
  // The key strings are the stored format, including their unusual spellings; after renaming one,
  // existing saves would no longer fill that field.
  static const auto schema =
      RecordSchema<P>()
          .Field("playerName", &P::playerName)
          .Field("maxHealth", &P::maxHealth)
          .Field("currentCoins", &P::currentCoins)
          .Field("savingsCoins", &P::savingsCoins)
          .Field("currentDonatedCoins", &P::currentDonatedCoins)
          .Field("marketSpentCoins", &P::marketSpentCoins)
          .Field("daysCount", &P::daysCount)
          .Field("wishedItem", &P::wishedItem)
          .Field("playerInventory", &P::playerInventory)
          .Field("playerShelf", &P::playerShelf)
          .Field("playerDonatedItems", &P::playerDonatedItems)
          .Field("playerGalleryItems", &P::playerGalleryItems)
          .Field("joyBar", &P::joyBar)
          .Field("totalJoyBar", &P::totalJoyBar)
          .Field("communityEngagementBar", &P::communityEngagementBar)
          .Field("totalCommunityEngagementBar", &P::totalCommunityEngagementBar)
          .Field("financialAwarenessBar", &P::financialAwarenessBar)
          .Field("totalFinancialAwarenessBar", &P::totalFinancialAwarenessBar)
          .Field("allowance", &P::allowance)
          .Field("savingItemInfo", &P::savingItemInfo)
          .Field("headIndex", &P::headIndex)
          .Field("pantsIndex", &P::pantsIndex)
          .Field("bodyIndex", &P::bodyIndex)
          .Field("shoeIndex", &P::shoeIndex)
          .Field("fullBodyIndex", &P::fullBodyIndex)
          .Field("firstTimePlay", &P::firstTimePlay)
          .Field("genderType", &P::genderType)
          .Field("targetDonation", &P::targetDonation)
          .Field("progressDonation", &P::progressDonation)
          .Field("currentCharityTarget", &P::currentCharityTarget)
          .Field("treesIndex", &P::treesIndex)
          .Field("waterCoolerIndex", &P::waterCoolerIndex)
          .Field("lightPostsIndex", &P::lightPostsIndex)
          .Field("firstQuiz", &P::firstQuiz)
          .Field("secQuiz", &P::secQuiz)
          .Field("thirQuiz", &P::thirQuiz)
          .Field("forthQuiz", &P::forthQuiz)
          .Field("fifthQuiz", &P::fifthQuiz)
          .Field("sixthQuiz", &P::sixthQuiz)
          // The reset needs a first building; the progression three services.
          .Field("UnlockedBuilding", &P::UnlockedBuilding, BoolArrayCodec{1})
          .Field("UnlockedCommunityService", &P::UnlockedCommunityService, BoolArrayCodec{3})
          .Field("currentStoryEvent", &P::currentStoryEvent)
          .Field("tutorialIndex", &P::tutorialIndex)
          .Field("CurrentTime", &P::CurrentTime)
          .Field("waitForFoodBankTimer", &P::waitForFoodBankTimer)
          .Field("waitDayForRecycleBoth", &P::waitDayForRecycleBoth)
          .Field("waitDayForJuiceShop", &P::waitDayForJuiceShop)
          .Field("isArabic", &P::isArabic)
          .Field("joyWellbeing", &P::joyWellbeing)
          .Field("communityWellbeing", &P::communityWellbeing)
          .Field("financialWellbeing", &P::financialWellbeing);
  return schema;
}

bool PlayerData::SaveData() {
  // The clock is read before the base class writes the record. Without a clock, the time already
  // in the record is saved.
  if (dayClock_) CurrentTime = dayClock_->CurrentTime();
  return SaveDataRuntimeBase::SaveData();
}

void PlayerData::ClearDayClock(const DayClockSource* clock) {
  // Clears only if the caller is still the registered clock, so one that goes away late cannot
  // detach its replacement.
  if (dayClock_ == clock) dayClock_ = nullptr;
}

void PlayerData::ClearStatisticsPublisher(StatisticsPublisher* publisher) {
  // The same rule as for the clock: a publisher that has already been replaced leaves the new one
  // in place.
  if (publisher_ == publisher) publisher_ = nullptr;
}

void PlayerData::PublishStatistics() {
  // While logged out the call does nothing, and no update is queued here.
  if (publisher_ && publisher_->IsLoggedIn()) publisher_->SetStats();
}

void PlayerData::UpdatePlayerCoins(std::int32_t amount) {
  currentCoins = SaturatingAdd(currentCoins, amount);
  // Raised after the change, so listeners receive the new balance rather than the amount.
  OnUpdatePlayerCoins.Raise(currentCoins);
  PublishStatistics();
}

void PlayerData::UpdateSavingsCoins(std::int32_t amount) {
  // Unlike the other coin updates, this one publishes no statistics.
  savingsCoins = SaturatingAdd(savingsCoins, amount);
}

void PlayerData::UpdatePlayerDonationCoins(std::int32_t amount) {
  currentDonatedCoins = SaturatingAdd(currentDonatedCoins, amount);
  PublishStatistics();
}

void PlayerData::UpdateMarketSpentCoins(std::int32_t amount) {
  marketSpentCoins = SaturatingAdd(marketSpentCoins, amount);
  PublishStatistics();
}

void PlayerData::UpdatePlayerHealth(const std::vector<ItemActionAffection>& itemActionAffections) {
  for (const ItemActionAffection& affection : itemActionAffections) {
    // Picks the bar the effect applies to; any other category gives null and is skipped.
    float* bar = affection.ActionsCategories == ActionsCategories::Joy ? &joyWellbeing
                 : affection.ActionsCategories == ActionsCategories::Community_Engagement
                     ? &communityWellbeing
                 : affection.ActionsCategories == ActionsCategories::Financial_Awareness ? &financialWellbeing
                                                                                         : nullptr;
    // Clamped after each effect, so order can matter: from 95, +10 then -10 ends at 90, while -10
    // then +10 ends at 95.
    if (bar) *bar = std::clamp(*bar + affection.affectionPersantage, 0.0f, 100.0f);
  }
  // Raised once with the final values, even when the list is empty.
  OnUpdatePlayerHealthPercentage.Raise(joyWellbeing, communityWellbeing, financialWellbeing);
}

// The values replace the weekly bars; the running totals are added up separately by the
// CalculateAccumulative methods.
void PlayerData::SavePlayerStars(float joyValue, float communityValue, float financialValue) {
  joyBar = joyValue;
  communityEngagementBar = communityValue;
  financialAwarenessBar = financialValue;
  SaveData();
}

void PlayerData::CalculateAccumulativeJoyStars(float joyValue) {
  // The total is not clamped, and RestWeek leaves it alone.
  totalJoyBar += joyValue;
  PublishStatistics();
}

void PlayerData::CalculateAccumulativeCommStars(float commValue) {
  totalCommunityEngagementBar += commValue;
  PublishStatistics();
}

void PlayerData::CalculateAccumulativeFinStars(float finValue) {
  totalFinancialAwarenessBar += finValue;
  PublishStatistics();
}

// Clears the weekly stars and the wellbeing bars but not the totals. It does not save, so a caller
// that wants the result kept must do that, as ResetDay does.
void PlayerData::RestWeek() {
  joyBar = 0;
  communityEngagementBar = 0;
  financialAwarenessBar = 0;
  joyWellbeing = 0;
  communityWellbeing = 0;
  financialWellbeing = 0;
}

void PlayerData::SetPlayerName(const std::string& newName) {
  playerName = newName;
  SaveData();
}

bool PlayerData::UpdateProgressDonation(std::int32_t amount) {
  progressDonation = SaturatingAdd(progressDonation, amount);
  // True when the target is met or passed. While targetDonation is 0, as after ResetPlayerData,
  // any progress from 0 up counts as met, so a target has to be set first.
  return progressDonation >= targetDonation;
}

// Credits the current charity target with one more step and moves to the next. With 3 images the
// target runs 0, 1, 2 and then back to 0, because 3 is greater than 2. A count of 0 also gives 0.
void PlayerData::UpdateTargetDonationIndex(std::int32_t donationImagesCount) {
  if (currentCharityTarget == 0) {
    treesIndex = SaturatingAdd(treesIndex, 1);
  } else if (currentCharityTarget == 1) {
    // Target 1 is the light posts; any value other than 0 or 1 counts for the water coolers.
    lightPostsIndex = SaturatingAdd(lightPostsIndex, 1);
  } else {
    waterCoolerIndex = SaturatingAdd(waterCoolerIndex, 1);
  }
  const std::int32_t next = SaturatingAdd(currentCharityTarget, 1);
  currentCharityTarget = next > SaturatingAdd(donationImagesCount, -1) ? 0 : next;
  SaveData();
}

std::string PlayerData::UpdateTargetImage(const std::vector<Image*>& donationImages) const {
  // The index comes from the save file, so it may name no image.
  if (currentCharityTarget < 0 || static_cast<size_t>(currentCharityTarget) >= donationImages.size() ||
      !donationImages[static_cast<size_t>(currentCharityTarget)]) {
    Log::Warning("No charity target image at index " + std::to_string(currentCharityTarget));
    return {};
  }
  return donationImages[static_cast<size_t>(currentCharityTarget)]->picture;
}

// A booth played today stays closed after a restart, so the lock is saved at once.
void PlayerData::LockReycleBooth() {
  // Up to tutorial step 5 the booth is left unlocked and nothing is saved.
  if (tutorialIndex <= 5) return;
  // Stores the number of the following day: a lock set on day 4 holds 5.
  waitDayForRecycleBoth = SaturatingAdd(daysCount, 1);
  SaveData();
}

void PlayerData::LockJuiceBooth() {
  // Works like the recycling lock, but takes effect only after tutorial step 9.
  if (tutorialIndex <= 9) return;
  waitDayForJuiceShop = SaturatingAdd(daysCount, 1);
  SaveData();
}

void PlayerData::ResetDay() {
  daysCount = SaturatingAdd(daysCount, 1);
  // Tested on the new day number, so the week is cleared on reaching day 7, 14 and so on.
  if (daysCount % 7 == 0) RestWeek();
  playerInventory.ResetQuestItems();
  // Kept in the same save as the day: a game ended between the two would have the day without it.
  currentCoins = SaturatingAdd(currentCoins, allowance);
  // The save follows all the changes of the new day, so they are stored together; statistics go
  // out afterwards, once.
  SaveData();
  PublishStatistics();
}

void PlayerData::ResetPlayerData() {
  // The old game's clock goes with its scene; its time of day must not reach the new game's
  // first save.
  dayClock_ = nullptr;
  playerName = "zu";

  totalJoyBar = 0;
  totalCommunityEngagementBar = 0;
  totalFinancialAwarenessBar = 0;
  // Days count from 1, so a new game reaches its first weekly reset after six calls of ResetDay.
  daysCount = 1;
  wishedItem = ItemCategory::None;
  currentCoins = 60;
  savingsCoins = 0;
  currentDonatedCoins = 0;
  marketSpentCoins = 0;
  isArabic = true;

  playerInventory.ClearData();
  playerShelf.ClearData();
  playerDonatedItems.ClearData();
  playerGalleryItems.ClearData();

  savingItemInfo.ResetSaving();

  // Also clears the three wellbeing bars, which are not reset separately here.
  RestWeek();
  bodyIndex = 0;
  shoeIndex = 0;
  headIndex = 0;
  pantsIndex = 0;
  fullBodyIndex = 0;
  genderType = kt::GenderType::Boy;
  firstTimePlay = true;
  CurrentTime = 0;
  currentStoryEvent = StoryEventType::GameStart;
  currentCharityTarget = 0;
  // A new game owes nothing to the old game's charity target; the progression sets a new one.
  targetDonation = 0;
  progressDonation = 0;
  treesIndex = 0;
  waterCoolerIndex = 0;
  lightPostsIndex = 0;

  // Keeps the number of buildings but guarantees at least one, so that the write to index 0 is
  // valid: four entries become true, false, false, false, and an empty list becomes a single true.
  UnlockedBuilding.assign(std::max<size_t>(UnlockedBuilding.size(), 1), false);
  UnlockedBuilding[0] = true;
  waitForFoodBankTimer = 0;

  // The food bank too: a new game must not start with it open from the last one; the story
  // opens it again.
  std::fill(UnlockedCommunityService.begin(), UnlockedCommunityService.end(), false);

  // Below the starting day of 1, so no lock day carries over from the old game.
  waitDayForRecycleBoth = -1;
  waitDayForJuiceShop = -1;
  tutorialIndex = 0;

  // The new values are not saved here; they reach the file when a later operation calls SaveData.
  DeleteSavedData();
}

}  // namespace kt
