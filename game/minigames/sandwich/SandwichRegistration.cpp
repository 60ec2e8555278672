/*
 * Registers the layered food game under its layout key, together with the field table that names
 * what a layout may set.
 */
#include "game/minigames/sandwich/SandwichRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/sandwich/MiniGame_Sandwich.h"

namespace kt {

void RegisterSandwich(Registrations& registrations) {
  registrations.layouts.Components().Register<MiniGame_Sandwich>("miniGameSandwich",
                                                                 MiniGame_Sandwich::Fields());
}

}  // namespace kt
