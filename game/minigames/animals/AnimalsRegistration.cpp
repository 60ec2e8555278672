/*
 * Ties the component types of the animal game to the keys that layouts use, so a key changed here
 * has to change in the layouts too. CharacterAnimation gets no key: its SetAnimation is pure
 * virtual, so it cannot be created by itself.
 */
#include "game/minigames/animals/AnimalsRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/animals/AnimalAnimation.h"
#include "game/minigames/animals/AnimalItem.h"
#include "game/minigames/animals/AnimalMiniGame.h"
#include "game/minigames/animals/AnimalMovement.h"
#include "game/minigames/animals/AnimalsProgressionListener.h"
#include "game/minigames/animals/PetAnimator.h"

namespace kt {

void RegisterAnimals(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<AnimalMiniGame>("animalMiniGame");
  components.Register<AnimalItem>("animalItem");
  components.Register<AnimalMovement>("animalMovement");
  components.Register<PetAnimator>("petAnimator");
  components.Register<AnimalAnimation>("animalAnimation");
  components.Register<AnimalsProgressionListener>("animalsProgressionListener");
}

}  // namespace kt
