/*
 * Keeps the buttons of buildings and community services in step with the player record and passes
 * the level of the day to the listeners. OnInstanceCreated copies the record's flags to the
 * buttons; the unlock methods then change flag and button together and save. OnUpdate raises
 * levels_ when the day count changes, and runs down the wait that DelayedFoodBankTutorial starts
 * until OnFoodBankStoryDue is raised.
 */
#include "game/progress/ProgressionTracker.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/progress/ProgressionListener.h"

namespace kt {
namespace {

// An index past the list or an empty ref is passed over, since the record may hold more flags than
// the layout has buttons.
void SetInteractable(std::vector<Ref<Button>>& buttons, size_t index, bool interactable) {
  if (index < buttons.size()) {
    if (Button* button = buttons[index].Get()) button->interactable = interactable;
  }
}

}  // namespace

void ProgressionTracker::OnInstanceCreated() {
  if (!playerData && GameManager::Instance) playerData = GameManager::Instance->PlayerData;
  if (!playerData) {
    Log::Warning("ProgressionTracker: no player record; nothing can be unlocked");
    return;
  }
  FindButtons();
  currentOpenBuildingIndex = 0;
  for (size_t i = 0; i < playerData->UnlockedBuilding.size(); ++i) {
    SetInteractable(buildingsButtons, i, playerData->UnlockedBuilding[i]);
    // Counts the open flags, and UnlockNextBuilding uses the count as its next index. This relies
    // on open buildings coming first: true, true, false gives 2, the third building.
    if (playerData->UnlockedBuilding[i]) ++currentOpenBuildingIndex;
  }
  for (size_t i = 0; i < playerData->UnlockedCommunityService.size(); ++i) {
    SetInteractable(CommunityService, i, playerData->UnlockedCommunityService[i]);
  }
  if (playerData->waitForFoodBankTimer > 0) isWaiting = true;
  // Starting from the current day keeps the first update from raising levels_; Listen already
  // gives each listener the current level.
  listenedDay_ = playerData->DaysCount();
}

void ProgressionTracker::FindButtons() {
  const auto fill = [this](std::vector<Ref<Button>>& list, const std::string& path) {
    if (!list.empty() || path.empty()) return;
    // The buttons sit beside the managers wherever the town nests them.
    if (const GameObject* buttons = ScreenParts::FindAbove(Owner(), path)) {
      ScreenParts(*buttons->Parent(), "ProgressionTracker").FillChildren(list, buttons->Name());
      return;
    }
    Log::Warning("ProgressionTracker on " + Owner().Path() + ": no buttons at " + path);
  };
  fill(buildingsButtons, buildingsPath);
  fill(CommunityService, communityServicePath);
}

int ProgressionTracker::Day() const {
  return playerData ? playerData->DaysCount() : 0;
}

float ProgressionTracker::DayFraction() {
  const TimeManager* clock = TimeManager::Instance;
  // Without a running clock the time counts as the start of the day, which also avoids a division
  // by zero.
  if (!clock || clock->MaxDayTimeInSeconds() <= 0) return 0;
  return clock->CurrentTime() / clock->MaxDayTimeInSeconds();
}

Subscription ProgressionTracker::Listen(ProgressionListener& listener) {
  listener.ControlCategories(Day(), DayFraction());
  // The handler refers to the listener, so the subscription must end before the listener does;
  // ProgressionListener resets it in OnHidden.
  return levels_.Subscribe(
      [&listener](int day, float fraction) { listener.ControlCategories(day, fraction); });
}

void ProgressionTracker::OnUpdate(float dt) {
  if (playerData && playerData->DaysCount() != listenedDay_) {
    listenedDay_ = playerData->DaysCount();
    levels_.Raise(listenedDay_, DayFraction());
  }
  if (!isWaiting || !playerData) return;
  if (playerData->waitForFoodBankTimer > 0) {
    playerData->waitForFoodBankTimer -= dt;
    return;
  }
  // With any mode but Empty, isWaiting stays set and the timer stays at or below zero, so this
  // test repeats on each update.
  if (MiniGameMode::Get(*this) != MiniGameType::Empty) return;
  // Cleared before the event is raised, so a handler that starts a new wait does not have it wiped
  // out here.
  isWaiting = false;
  playerData->waitForFoodBankTimer = 0;
  OnFoodBankStoryDue.Raise();
}

void ProgressionTracker::UnlockNextBuilding() {
  if (!playerData) return;
  const auto index = static_cast<size_t>(currentOpenBuildingIndex);
  if (index >= playerData->UnlockedBuilding.size()) {
    Log::Warning("ProgressionTracker: every building is open already; nothing more to unlock");
    return;
  }
  playerData->UnlockedBuilding[index] = true;
  SetInteractable(buildingsButtons, index, true);
  ++currentOpenBuildingIndex;
  Save();
}

void ProgressionTracker::UnlockEveryBuilding() {
  if (!playerData) return;
  bool opened = false;
  for (size_t index = 0; index < playerData->UnlockedBuilding.size(); ++index) {
    if (playerData->UnlockedBuilding[index]) continue;
    playerData->UnlockedBuilding[index] = true;
    SetInteractable(buildingsButtons, index, true);
    opened = true;
  }
  currentOpenBuildingIndex = static_cast<int>(playerData->UnlockedBuilding.size());
  if (opened) Save();
}

void ProgressionTracker::UnlockCommunityService(int index) {
  if (!playerData) return;
  // A negative index turns into a very large size_t, so the single check below refuses it too.
  const auto slot = static_cast<size_t>(index);
  if (slot >= playerData->UnlockedCommunityService.size()) {
    Log::Warning("ProgressionTracker: the record has no community service " + std::to_string(index));
    return;
  }
  SetInteractable(CommunityService, slot, true);
  playerData->UnlockedCommunityService[slot] = true;
  Save();
}

void ProgressionTracker::DelayedFoodBankTutorial() {
  if (!playerData) return;
  isWaiting = true;
  playerData->waitForFoodBankTimer = kFoodBankWait;
  Save();
}

void ProgressionTracker::Save() {
  if (playerData) playerData->SaveData();
}

}  // namespace kt
