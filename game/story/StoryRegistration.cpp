/*
 * Connects the story code to the layouts and the flowchart. Components are registered under the
 * names layouts use, and methods of StoryManager and HousesTutorialHelper under the names story
 * blocks call. Finally it lists the blocks the story has to contain, because the manager runs them
 * by name.
 */
#include "game/story/StoryRegistration.h"

#include <string>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "game/core/EnumTable.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/story/FirstTimeScene.h"
#include "game/story/FirstTimeStory.h"
#include "game/story/GameIntroAnimation.h"
#include "game/story/HideButtonIfTutorial.h"
#include "game/story/HousesTutorialHelper.h"
#include "game/story/StoryManager.h"

namespace kt {

namespace {

const ComponentFields<HideButtonIfTutorial>& HideFields() {
  // HideButtonIfTutorial hides on equality, so a button set to 19 appears once TutorialFinish has
  // written 20, while one set to 20 would still be hidden then.
  static const auto fields = ComponentFields<HideButtonIfTutorial>().Field(
      "tutorialIndex", &HideButtonIfTutorial::tutorialIndex, IntValue{0, StoryManager::kFinishedIndex});
  return fields;
}

}  // namespace

void RegisterStory(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<HideButtonIfTutorial>("hideButtonIfTutorial", HideFields());
  components.Register<HousesTutorialHelper>("housesTutorialHelper");
  PlayerData& record = registrations.record;
  // FirstTimeScene takes the player record in its constructor, so it needs a factory of its own.
  // The lambda keeps a reference, so the record must live as long as the registry can create
  // components.
  components.Register<FirstTimeScene>("firstTimeScene", FirstTimeScene::Fields(),
                                      [&record](GameObject& object) -> FirstTimeScene& {
                                        return object.AddComponent<FirstTimeScene>(record);
                                      });
  components.Register<FirstTimeStory>("firstTimeStory", FirstTimeStory::Fields());
  components.Register<GameIntroAnimation>("gameIntroAnimation", GameIntroAnimation::Fields());

  InstanceOperations<StoryManager> story(registrations.operations, "story manager");
  story.Register("GoToNextTutorialIndex", &StoryManager::GoToNextTutorialIndex);
  story.Register("SetTutorialIndex", &StoryManager::SetTutorialIndex);
  story.Register("TutorialFinish", &StoryManager::TutorialFinish);
  story.Register("OnAnimalPattingFinish", &StoryManager::OnAnimalPattingFinish);
  story.Register("SetWishedItem", &StoryManager::SetWishedItem);
  story.Register("ShowTutorialArrow", &StoryManager::ShowTutorialArrow);
  story.Register("HideTutorialArrow", &StoryManager::HideTutorialArrow);
  story.Register("HideTutorialArrows", &StoryManager::HideTutorialArrows);
  story.Register("InitStory", &StoryManager::InitStory);
  story.Register("UpdateName", &StoryManager::UpdateName);
  // The string is the contract with the story's content, spelling included; renaming the method
  // does not require changing it, but changing the string breaks blocks that use it.
  story.Register("IntiateStory", &StoryManager::IntiateStory);
  story.Register("OnFoodBankFinishedWrong", &StoryManager::OnFoodBankFinishedWrong);
  story.Register("OnRecyecleFinish", &StoryManager::OnRecyecleFinish);
  // An event's name and a block's name are one and the same.
  story.Register("ForcePlayStoryBlock", [](StoryManager& manager, std::string name) {
    // A name that parses as an event takes the overload that refreshes TutorialIndex first; any
    // other name is run as a plain block, with the variable left as it was.
    if (const auto event = ParseEnum<StoryEventType>(name)) {
      manager.ForcePlayStoryBlock(*event);
    } else {
      manager.ForcePlayStoryBlock(std::string_view(name));
    }
  });
  InstanceOperations<HousesTutorialHelper> houses(registrations.operations, "houses tutorial");
  houses.Register("HousesTutorialHelper.TurnHousesTutorialOn", &HousesTutorialHelper::TurnHousesTutorialOn);
  houses.Register("HousesTutorialHelper.TurnHousesTutorialOFF", &HousesTutorialHelper::TurnHousesTutorialOFF);

  for (const auto& entry : EnumTraits<StoryEventType>::entries) {
    // No block is demanded for these events. FinishTutorial, for one, is turned away by
    // IntiateStory before a block would run.
    if (entry.value == StoryEventType::StarsChanged || entry.value == StoryEventType::ItemPurchase ||
        entry.value == StoryEventType::ItemDonated || entry.value == StoryEventType::ItemAddedToGallery ||
        entry.value == StoryEventType::MiniGameStarted || entry.value == StoryEventType::MiniGameFinished ||
        entry.value == StoryEventType::FinishTutorial) {
      continue;
    }
    // IntiateStory uses the event's name as the block's name, so GameStart needs a block called
    // GameStart, and a new enum value needs a block too unless it is excluded above.
    registrations.operations.RequireBlock(std::string(entry.name), "for the story event");
  }
  // This block and the next are run through constants rather than as events, so the loop does not
  // cover them.
  registrations.operations.RequireBlock(StoryManager::kStartStory, "at the start of each day");
  registrations.operations.RequireBlock(StoryManager::kAnimalPatted, "when a pet has been stroked");
}

}  // namespace kt
