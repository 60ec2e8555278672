/*
 * Drives the story flowchart from game events and keeps the player record's tutorial position.
 * Creation fills in the references, and the first frame writes the starting variables, subscribes,
 * and may call InitStory. From then on an event passes through IntiateStory, which runs its block
 * and advances currentStoryEvent and tutorialIndex together, while a day rollover reaches
 * StoryByDay after a delay. Blocks read flowchart variables rather than the record, so these are
 * written before a block is run.
 */
#include "game/story/StoryManager.h"

#include <string>

#include "engine/flowchart/Flowchart.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/progress/ProgressionTracker.h"
#include "game/progress/StarsManager.h"

namespace kt {

using E = StoryEventType;

// References set beforehand win; only empty ones are filled, the flowchart from this same object.
void StoryManager::OnInstanceCreated() {
  if (GameManager::Instance) {
    if (!playerData) playerData = GameManager::Instance->PlayerData;
    if (!itemList) itemList = GameManager::Instance->ItemList;
  }
  if (!storyFlowchart) storyFlowchart = Owner().GetComponent<Flowchart>();
}

void StoryManager::OnFirstFrame() {
  if (!playerData) {
    Log::Warning("StoryManager: no player record; the story does not start");
    return;
  }
  if (!storyFlowchart) Log::Warning("StoryManager: no story flowchart; the tutorial moves without words");
  coins_ = playerData->OnUpdatePlayerCoins.Subscribe([this](std::int32_t coins) { SetCoinsAmmount(coins); });
  // The subscription reports changes, so the balance the player starts with is written by hand.
  SetCoinsAmmount(playerData->CurrentCoins());
  WriteTutorialIndex(playerData->tutorialIndex);
  if (TimeManager::Instance)
    dayReset_ = TimeManager::Instance->OnDayReset.Subscribe([this] { DayResetEvent(); });
  if (ProgressionTracker::Instance) {
    foodBankDue_ =
        ProgressionTracker::Instance->OnFoodBankStoryDue.Subscribe([this] { IntiateStory(E::FoodBank); });
  }
  if (TransactionManager::Instance) {
    TransactionManager& transactions = *TransactionManager::Instance;
    // Buying, donating and adding to the gallery share one handler, so TargetItem names the latest
    // item whichever of them happened.
    auto target = [this](StoryEventType eventType, ItemCategory category) {
      SetTargetItem(eventType, category);
    };
    itemEvents_.push_back(transactions.OnItemBoughtEvent.Subscribe(target));
    itemEvents_.push_back(transactions.OnItemDonatedEvent.Subscribe(target));
    itemEvents_.push_back(transactions.OnItemAddedToGalleryEvent.Subscribe(target));
  }
  // This comes last because InitStory can run blocks and restart the food bank's wait, which need
  // the variables and subscriptions above.
  if (!playerData->FirstTimePlay() || startsFirstRun) InitStory();
}

void StoryManager::OnInstanceDestroyed() {
  coins_.Reset();
  dayReset_.Reset();
  foodBankDue_.Reset();
  itemEvents_.clear();
  // The scheduled call captures this, so a day story still pending must not outlive the manager.
  if (dayStory_ && GetScene()) GetScene()->System<Scheduler>().Cancel(dayStory_);
}

void StoryManager::IntiateStory(StoryEventType eventType) {
  // An event that is not the awaited one is ignored, so repeated or early calls do no harm to the
  // order. FinishTutorial is refused because the step below would go past it.
  if (!playerData || eventType != playerData->currentStoryEvent || eventType == E::FinishTutorial) return;
  // The block sees the index as it was before this step: with tutorialIndex 4 the flowchart gets
  // 4, and the record moves to 5 afterwards.
  WriteTutorialIndex(playerData->tutorialIndex);
  RunBlock(EnumName(eventType));
  // The next event is the next enum value, so the order of StoryEventType is the order of the
  // tutorial; inserting or moving a value changes the sequence.
  playerData->currentStoryEvent = static_cast<E>(static_cast<std::int32_t>(eventType) + 1);
  playerData->tutorialIndex += 1;
  Save();
}

void StoryManager::OnFoodBankFinishedWrong(StoryEventType eventType) {
  // Takes the same step as IntiateStory under the same conditions, but runs no block.
  if (!playerData || eventType != playerData->currentStoryEvent || eventType == E::FinishTutorial) return;
  playerData->currentStoryEvent = static_cast<E>(static_cast<std::int32_t>(eventType) + 1);
  playerData->tutorialIndex += 1;
  Save();
}

void StoryManager::ForcePlayStoryBlock(StoryEventType eventType) {
  // Forced blocks leave the record's position alone; the index is only refreshed for the block to
  // read.
  if (playerData) WriteTutorialIndex(playerData->tutorialIndex);
  RunBlock(EnumName(eventType));
}

void StoryManager::ForcePlayStoryBlock(std::string_view blockName) {
  RunBlock(blockName);
}

void StoryManager::OnRecyecleFinish() {
  if (!playerData) return;
  // Lifts the index to 6 at least and never lowers it: 4 becomes 6, 9 stays 9.
  if (playerData->tutorialIndex <= 5) playerData->tutorialIndex = 6;
  Save();
}

void StoryManager::UpdateName() {
  if (playerData && storyFlowchart) storyFlowchart->SetStringVariable(kPlayerName, playerData->PlayerName());
}

void StoryManager::InitStory() {
  if (!playerData) return;
  const bool girl = playerData->GenderType() == GenderType::Girl;
  if (playerData->FirstTimePlay()) {
    // Gender chooses between the two Arabic blocks only; English has a single one.
    RunBlock(!playerData->isArabic ? kSetEnglish : girl ? kSetArabicGirl : kSetArabicBoy);
    playerData->SetFirstTimePlay();
  }
  UpdateName();
  if (storyFlowchart) storyFlowchart->SetStringVariable(kGender, girl ? "girl" : "boy");
  const std::int32_t day = playerData->DaysCount();
  // Read before ResumeChecks and IntiateStory, since both can change the awaited event.
  const E awaited = playerData->currentStoryEvent;
  ResumeChecks();
  // Takes effect only while GameStart is still awaited, so for a player further on this call does
  // nothing.
  IntiateStory(E::GameStart);
  // The resume checks may have played day 10 already; it is told once.
  const bool toldDay10 = awaited == E::DonationFinished;
  if (day == 10 && playerData->tutorialIndex == 16 && !toldDay10) {
    StoryByDay(10);
    ShowTutorialArrow(2);
  }
}

void StoryManager::ResumeChecks() {
  const std::int32_t day = playerData->DaysCount();
  const E awaited = playerData->currentStoryEvent;
  // The houses tutorial ends the step before JuiceShop; its flag lives only in the scene.
  if (day == 1 && awaited >= E::JuiceShop && TimeManager::Instance) TimeManager::Instance->FinishedHouses();
  // Arrows live in the scene and are shown again here. Where a step depends on something a restart
  // has closed, the record is moved back to the step that opens it.
  switch (awaited) {
    case E::Market:
    case E::BoughtItem:
      ShowTutorialArrow(0);
      break;
    case E::GiftShop:
      ShowTutorialArrow(3);
      break;
    // The player is sent back to the gift shop: event GiftShop with index 3, in record and
    // flowchart alike. When IntiateStory then accepts GiftShop, the index becomes 4 and the next
    // event is awaited again.
    case E::ClosePanel:
      ShowTutorialArrow(3);
      playerData->tutorialIndex = 3;
      WriteTutorialIndex(3);
      playerData->currentStoryEvent = E::GiftShop;
      break;
    case E::JuiceShop:
      if (day == 2) {
        ShowTutorialArrow(4);
        StoryByDay(2);
      } else if (day == 3) {
        ShowTutorialArrow(5);
      }
      break;
    case E::FoodBank:
    case E::FoodBankOpen:
      if (day == 3) {
        ShowTutorialArrow(2);
        playerData->tutorialIndex = 10;
      }
      break;
    // Goes back one event, to FoodBankOpen with index 10, so that the food bank has to be opened
    // again.
    case E::FoodBankFinished:
      if (day == 3) {
        ShowTutorialArrow(2);
        playerData->tutorialIndex = 10;
        WriteTutorialIndex(10);
        playerData->currentStoryEvent = E::FoodBankOpen;
      }
      break;
    case E::QuizOpen:
      // The school opens on day 3; a restart must not lose the way there.
      if (day == 3) ShowTutorialArrow(1);
      break;
    case E::DonationFinished:
      // Day 5's giving is its own chapter until the first gift: a restart must not lose its
      // words, its arrow or, in the second before the day's story, its unlocked button.
      if (day == 7 || day == 10 || (day == 5 && playerData->tutorialIndex <= 11)) {
        StoryByDay(day);
        ShowTutorialArrow(2);
      }
      break;
    default:
      break;
  }
  RestartFoodBankWait();
  // Whatever the awaited event, day 6 must reach its quiz: the gate holds it until then.
  CheckQuizDay6();
  // Past the tutorial's days its end is told by the day's story, which a restart must not lose.
  if (day > kLastTutorialDay && playerData->currentStoryEvent != E::FinishTutorial) StoryByDay(day);
}

void StoryManager::RestartFoodBankWait() {
  // A wait that ran out while a panel was open and never reached a save would leave the food
  // bank's chapter unstarted for good.
  ProgressionTracker* tracker = ProgressionTracker::Instance;
  // A wait already running is left alone. The caller has checked playerData; when the wait is
  // over, OnFoodBankStoryDue leads to IntiateStory.
  if (playerData->currentStoryEvent != E::FoodBank || !tracker || tracker->isWaiting) {
    return;
  }
  tracker->DelayedFoodBankTutorial();
}

void StoryManager::CheckQuizDay6() {
  // Indexes up to and including 13 are brought to 13 with QuizOpen awaited, so repeating the check
  // changes nothing more; from 14 on the quiz step is past and the record is left as it is.
  if (playerData->DaysCount() != kQuizDay || playerData->tutorialIndex > 13) return;
  ShowTutorialArrow(1);
  playerData->tutorialIndex = 13;
  WriteTutorialIndex(13);
  playerData->currentStoryEvent = E::QuizOpen;
  TopUpJoy();
  Save();
}

void StoryManager::TopUpJoy() {
  // Asks for a single star per call rather than filling up to kQuizDayJoy; at 2 or more nothing is
  // asked.
  if (StarsManager::Instance && StarsManager::Instance->JoyStars() < kQuizDayJoy) {
    StarsManager::Instance->UpdateStars(StarType::joy, 1, true, true);
  }
}

void StoryManager::GoToNextTutorialIndex() {
  if (!playerData) return;
  playerData->tutorialIndex += 1;
  Save();
}

void StoryManager::SetTutorialIndex(std::int32_t index) {
  if (!playerData) return;
  playerData->tutorialIndex = index;
  WriteTutorialIndex(index);
  Save();
}

void StoryManager::TutorialFinish() {
  if (!playerData) return;
  // Both fields are set, since IntiateStory goes by the event while other code, such as
  // HideButtonIfTutorial, compares the index.
  playerData->currentStoryEvent = E::FinishTutorial;
  playerData->tutorialIndex = kFinishedIndex;
  Save();
}

void StoryManager::OnAnimalPattingFinish() {
  // Any index up to 14 jumps to 15; later pats cannot pull a further tutorial back.
  if (!playerData || playerData->tutorialIndex > 14) return;
  playerData->tutorialIndex = 15;
  Save();
}

void StoryManager::SetWishedItem(StoryEventType, ItemCategory category) {
  if (!storyFlowchart) return;
  // This is the enum's name, whereas SetTargetItem writes the catalogue's itemName.
  storyFlowchart->SetStringVariable(kWishedItem, std::string(EnumName(category)));
  const Item* item = itemList ? itemList->GetItemData(category) : nullptr;
  if (!item) {
    Log::Warning("StoryManager: the catalogue has no item " + std::string(EnumName(category)));
    return;
  }
  storyFlowchart->SetIntegerVariable(kWishedItemCost, item->itemCost);
}

void StoryManager::SetTargetItem(StoryEventType, ItemCategory category) {
  const Item* item = itemList ? itemList->GetItemData(category) : nullptr;
  if (storyFlowchart && item) storyFlowchart->SetStringVariable(kTargetItem, item->itemName);
}

void StoryManager::SetCoinsAmmount(std::int32_t coins) {
  if (storyFlowchart) storyFlowchart->SetIntegerVariable(kCoins, coins);
}

void StoryManager::DayResetEvent() {
  Scene* scene = GetScene();
  if (!scene || !playerData) return;
  Scheduler& scheduler = scene->System<Scheduler>();
  // A second rollover within the delay replaces the first one's story, so only one plays.
  scheduler.Cancel(dayStory_);
  dayStory_ = scheduler.After(Owner(), kDayStoryDelay, [this] {
    // The call has fired, so no id is left to cancel. Allowance and day are read now, not when the
    // call was scheduled.
    dayStory_ = 0;
    if (storyFlowchart) storyFlowchart->SetIntegerVariable(kAddedCoins, playerData->Allowance());
    StoryByDay(playerData->DaysCount());
  });
}

void StoryManager::StoryByDay(std::int32_t day) {
  if (storyFlowchart) {
    // One StartStory block serves all days and finds its day in this variable, as text such as
    // "6", so it must be set before the block runs.
    storyFlowchart->SetStringVariable(kStoryEvent, std::to_string(day));
    if (playerData) WriteTutorialIndex(playerData->tutorialIndex);
  }
  RunBlock(kStartStory);
  if (day == kQuizDay) TopUpJoy();
}

void StoryManager::HideTutorialArrows() {
  for (int i = 0; i < static_cast<int>(tutorialArrows.size()); ++i) SetArrow(i, false);
}

bool StoryManager::IsArrowShown(int index) const {
  if (index < 0 || index >= static_cast<int>(tutorialArrows.size())) return false;
  const GameObject* arrow = tutorialArrows[static_cast<size_t>(index)].Get();
  return arrow && arrow->ActiveSelf();
}

void StoryManager::SetArrow(int index, bool shown) {
  // An index outside the list is logged, while an empty entry within it is passed over silently.
  if (index < 0 || index >= static_cast<int>(tutorialArrows.size())) {
    Log::Warning("StoryManager: there is no tutorial arrow " + std::to_string(index));
    return;
  }
  if (GameObject* arrow = tutorialArrows[static_cast<size_t>(index)].Get()) arrow->SetActive(shown);
}

void StoryManager::WriteTutorialIndex(std::int32_t index) {
  if (storyFlowchart) storyFlowchart->SetIntegerVariable(kTutorialIndex, index);
}

void StoryManager::RunBlock(std::string_view name) {
  if (storyFlowchart) storyFlowchart->RunBlock(name);
}

void StoryManager::Save() {
  if (playerData) playerData->SaveData();
}

}  // namespace kt
