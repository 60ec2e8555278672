/*
 * Ties the juice game's layout keys to their component types. The ingredient hands over its field
 * table explicitly, which lets a layout set its colour and level.
 */
#include "game/minigames/juice/JuiceRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/juice/IngredientElement.h"
#include "game/minigames/juice/JuiceShopProgressionListener.h"
#include "game/minigames/juice/MiniGame_Juice.h"

namespace kt {

void RegisterJuice(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<MiniGame_Juice>("miniGameJuice");
  components.Register<IngredientElement>("juiceIngredient", IngredientElement::Fields());
  components.Register<JuiceShopProgressionListener>("juiceShopProgressionListener");
}

}  // namespace kt
