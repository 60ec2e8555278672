#pragma once
#include "game/minigames/AnimalTreat.h"

namespace kt {

class RectTransform;

// The animal care game as its treats see it, found at the root of a treat's hierarchy.
class IAnimalMiniGame {
 public:
  virtual ~IAnimalMiniGame() = default;
  virtual void ShowTreatsInPlate(AnimalTreat treat) = 0;
  // One more stage of the visit, started by what moved (a paid treat, the pet back home).
  virtual void OnNextStage(RectTransform& mover) = 0;
};

}  // namespace kt
