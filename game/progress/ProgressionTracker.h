#pragma once
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace kt {

class Button;
class PlayerData;

// The town's unlocks, which the story opens one at a time, and the short wait before the
// food-bank chapter of the story. The unlock flags and the wait live in the record, so both
// survive a restart.
class ProgressionTracker : public SingleInstance<ProgressionTracker> {
 public:
  static constexpr float kFoodBankWait = 5;
  static constexpr int kFoodBank = 0;
  static constexpr int kAnimal = 1;
  static constexpr int kDonation = 2;

  ProgressionTracker() = default;

  // The player record; the game manager's when left unset at creation.
  PlayerData* playerData = nullptr;
  // One per UnlockedBuilding flag, same order; missing buttons are skipped.
  std::vector<Ref<Button>> buildingsButtons;
  // The food bank, the animal shelter and donation, as UnlockedCommunityService.
  std::vector<Ref<Button>> CommunityService;
  int currentOpenBuildingIndex = 0;
  bool isWaiting = false;

  // Raised when the food-bank wait is over and the town is free; the story manager starts the
  // food bank's event from it.
  Event<> OnFoodBankStoryDue;

  void UnlockNextBuilding();
  void UnlockFoodBank() { UnlockCommunityService(kFoodBank); }
  void UnlockAnimal() { UnlockCommunityService(kAnimal); }
  void UnlockDonation() { UnlockCommunityService(kDonation); }
  // Saved at once: a wait lost in a crash would keep the food bank's chapter from ever coming.
  void DelayedFoodBankTutorial();
  void ForceOpenFoodBankStory() { OnFoodBankStoryDue.Raise(); }

 protected:
  void OnInstanceCreated() override;
  void OnUpdate(float dt) override;

 private:
  void UnlockCommunityService(int index);
  void Save();
};

}  // namespace kt
