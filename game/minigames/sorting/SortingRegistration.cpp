/*
 * Makes the sorting game's components known to the layout registry, each under the key by which a
 * layout asks for it.
 */
#include "game/minigames/sorting/SortingRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/sorting/FoodBankMiniGame.h"
#include "game/minigames/sorting/ObjectSelection.h"

namespace kt {

void RegisterSorting(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<FoodBankMiniGame>("foodBankMiniGame");
  components.Register<ObjectSelection>("objectSelection");
}

}  // namespace kt
