#pragma once

namespace kt {

struct Registrations;

// The juice shop game's part of a scene. Layout keys:
//   "miniGameJuice":                {}
//   "juiceIngredient":              {"color", "level"}   beside each fruit's drag element
//   "juiceShopProgressionListener": {}   on the game, with content/progression/juice_shop.json
void RegisterJuice(Registrations& registrations);

}  // namespace kt
