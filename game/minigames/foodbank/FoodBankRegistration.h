#pragma once

namespace kt {

struct Registrations;

// The food bank shelves. Layout keys:
//   "foodBank":              {"maxNumberInRow"}
//   "foodElement":           {}   on the food template
//   "foodPresetInitializer": {"numberOfBoxes", "starsReward", "time"}   on a preset button
void RegisterFoodBank(Registrations& registrations);

}  // namespace kt
