#pragma once
#include "game/minigames/AnimalTreat.h"

namespace kt {

// A treat of the animal care game, beside its drag element.
class IAnimalItem {
 public:
  virtual ~IAnimalItem() = default;
  // The player pays for the treat; false, charging nothing, when the coins do not cover it.
  virtual bool CalculateCost() = 0;
  virtual AnimalTreat TreatType() const = 0;
};

}  // namespace kt
