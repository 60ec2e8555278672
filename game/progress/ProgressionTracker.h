#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace kt {

class Button;
class PlayerData;
class ProgressionListener;
class ProgressionTables;

// The town's unlocks, which the story opens one at a time, and the short wait before the
// food-bank chapter of the story. The unlock flags and the wait live in the record, so both
// survive a restart. It also holds the authored level tables and the progression listeners that
// register with it (the town's and every game's), and runs them again on each new day.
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
  // Paths of the objects whose children are those buttons, looked up from the tracker's
  // ancestors at creation when the lists are empty.
  std::string buildingsPath;
  std::string communityServicePath;
  std::shared_ptr<const ProgressionTables> tables;
  int currentOpenBuildingIndex = 0;
  bool isWaiting = false;

  // Raised when the food-bank wait is over and the town is free; the story manager starts the
  // food bank's event from it.
  Event<> OnFoodBankStoryDue;

  void UnlockNextBuilding();
  // The end of the tutorial opens what the story never reaches one by one; a second call finds
  // everything open and changes nothing.
  void UnlockEveryBuilding();
  void UnlockFoodBank() { UnlockCommunityService(kFoodBank); }
  void UnlockAnimal() { UnlockCommunityService(kAnimal); }
  void UnlockDonation() { UnlockCommunityService(kDonation); }
  // Saved at once: a wait lost in a crash would keep the food bank's chapter from ever coming.
  void DelayedFoodBankTutorial();
  void ForceOpenFoodBankStory() { OnFoodBankStoryDue.Raise(); }

  // The record's day, and the elapsed fraction of the day (0..1) by the day clock.
  int Day() const;
  static float DayFraction();
  // Registers a listener: it runs at once and on every new day while the subscription is kept.
  Subscription Listen(ProgressionListener& listener);

 protected:
  void OnInstanceCreated() override;
  void OnUpdate(float dt) override;

 private:
  void UnlockCommunityService(int index);
  void FindButtons();
  void Save();

  Event<int, float> levels_;
  int listenedDay_ = 0;
};

}  // namespace kt
