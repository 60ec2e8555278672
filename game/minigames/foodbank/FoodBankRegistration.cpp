/*
 * Makes the food bank's component types creatable from layouts by key. FoodBank goes through a
 * factory because its constructor takes the random seed.
 */
#include "game/minigames/foodbank/FoodBankRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/foodbank/FoodBank.h"
#include "game/minigames/foodbank/FoodElement.h"
#include "game/minigames/foodbank/FoodPresetInitializer.h"

namespace kt {

void RegisterFoodBank(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  // Copied out so the factory holds its own seed and doesn't depend on registrations staying
  // alive.
  const std::uint32_t seed = registrations.seed;
  components.Register<FoodBank>("foodBank", FoodBank::Fields(), [seed](GameObject& object) -> FoodBank& {
    return object.AddComponent<FoodBank>(seed);
  });
  components.Register<FoodElement>("foodElement");
  components.Register<FoodPresetInitializer>("foodPresetInitializer");
}

}  // namespace kt
