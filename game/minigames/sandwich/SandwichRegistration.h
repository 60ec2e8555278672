#pragma once

namespace kt {

struct Registrations;

// The layered food game's part of a scene. Layout key:
//   "miniGameSandwich": {"ingredientsOffset", "gameType": "Sandwitch" | "IceCream"}
void RegisterSandwich(Registrations& registrations);

}  // namespace kt
