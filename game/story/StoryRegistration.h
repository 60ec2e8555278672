#pragma once

namespace kt {

struct Registrations;

// The story's part of a scene. Layout keys:
//   "hideButtonIfTutorial":  {"tutorialIndex"}   hidden until the tutorial is past that step
//   "housesTutorialHelper":  {}                  the houses tutorial's picture, hidden at first
// Story operations, on the live story manager: GoToNextTutorialIndex(), SetTutorialIndex(int),
// TutorialFinish(), OnAnimalPattingFinish(), SetWishedItem(event, category),
// ShowTutorialArrow(int), HideTutorialArrow(int), HideTutorialArrows(), and the entry points
// InitStory(), UpdateName(), IntiateStory(event), OnFoodBankFinishedWrong(event),
// ForcePlayStoryBlock(name), OnRecyecleFinish(), which play scripts call; on the houses
// tutorial: HousesTutorialHelper.TurnHousesTutorialOn(), HousesTutorialHelper.TurnHousesTutorialOFF().
// Blocks it runs by name: every story event's, StartStory and AnimalPatted.
void RegisterStory(Registrations& registrations);

}  // namespace kt
