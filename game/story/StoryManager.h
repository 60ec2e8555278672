#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/ItemCategory.h"
#include "game/core/StoryEventType.h"

namespace kt {

class Flowchart;
class ItemList;
class PlayerData;

// The bridge between the game and the story: keeps the story's variables in step with the
// record, runs the block of each story event, and moves the tutorial one step per event, only
// for the event the tutorial awaits (the record's currentStoryEvent). The tutorial's whole state
// is the record's currentStoryEvent and tutorialIndex; after a restart InitStory repairs it and
// shows the right pointer arrow. content/story/STORY.md is the plan the story follows.
//
// At its first frame it subscribes to the record's coin callback and to the clock's OnDayReset
// (the new day's story plays 1 s after the rollover) and, unless a first-time scene will do it,
// starts the story with InitStory.
class StoryManager : public SingleInstance<StoryManager> {
 public:
  static constexpr int kArrowCount = 6;
  static constexpr float kDayStoryDelay = 1;
  static constexpr std::int32_t kFinishedIndex = 20;
  static constexpr std::int32_t kQuizDay = 6;
  static constexpr std::int32_t kLastTutorialDay = 10;
  static constexpr float kQuizDayJoy = 2;

  // Names shared with the story.
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kTutorialIndex = "TutorialIndex";
  static constexpr const char* kPlayerName = "PlayerName";
  static constexpr const char* kGender = "gender";
  static constexpr const char* kStoryEvent = "StoryEvent";
  static constexpr const char* kAddedCoins = "AddedCoins";
  static constexpr const char* kTargetItem = "TargetItem";
  static constexpr const char* kWishedItem = "WishedItem";
  static constexpr const char* kWishedItemCost = "WishedItemCost";
  static constexpr const char* kStartStory = "StartStory";
  static constexpr const char* kSetEnglish = "SetEnglish";
  static constexpr const char* kSetArabicBoy = "SetArabicBoy";
  static constexpr const char* kSetArabicGirl = "SetArabicGirl";
  // Run by the animal game each time a pet has been stroked.
  static constexpr const char* kAnimalPatted = "AnimalPatted";

  StoryManager() = default;

  Ref<Flowchart> storyFlowchart;
  // The player record and the catalogue; the game manager's when left unset at creation.
  PlayerData* playerData = nullptr;
  const ItemList* itemList = nullptr;
  // The pointer arrows over the town, 0 to 5 as STORY.md assigns them; missing ones are skipped.
  std::vector<Ref<GameObject>> tutorialArrows;
  // True while the game has no first-time scene to call InitStory at the end of a first run:
  // the first run then starts the story at once.
  bool startsFirstRun = true;

  // Entry points of the other parts.
  void IntiateStory(StoryEventType eventType);
  void OnFoodBankFinishedWrong(StoryEventType eventType);
  void ForcePlayStoryBlock(StoryEventType eventType);
  void ForcePlayStoryBlock(std::string_view blockName);
  void OnRecyecleFinish();
  void UpdateName();
  void InitStory();

  // Operations offered to the story.
  void GoToNextTutorialIndex();
  void SetTutorialIndex(std::int32_t index);
  void TutorialFinish();
  void OnAnimalPattingFinish();
  void SetWishedItem(StoryEventType eventType, ItemCategory category);
  void ShowTutorialArrow(int index) { SetArrow(index, true); }
  void HideTutorialArrow(int index) { SetArrow(index, false); }
  void HideTutorialArrows();

  // Handlers: the transaction manager's item callbacks, the record's coins, the clock's rollover.
  void SetTargetItem(StoryEventType eventType, ItemCategory category);
  void SetCoinsAmmount(std::int32_t coins);
  void DayResetEvent();
  void StoryByDay(std::int32_t day);

  bool IsArrowShown(int index) const;

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnInstanceDestroyed() override;

 private:
  void ResumeChecks();
  void CheckQuizDay6();
  void RestartFoodBankWait();
  void TopUpJoy();
  void SetArrow(int index, bool shown);
  void WriteTutorialIndex(std::int32_t index);
  void RunBlock(std::string_view name);
  void Save();

  Subscription coins_;
  Subscription dayReset_;
  Subscription foodBankDue_;
  std::vector<Subscription> itemEvents_;
  Scheduler::Id dayStory_ = 0;
};

}  // namespace kt
