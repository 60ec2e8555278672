#pragma once

namespace kt {

struct Registrations;

// The food bank's sorting game. Layout keys:
//   "foodBankMiniGame": {"correctObjectsToDrag", "CustomNumberOfEachType", "starsReward"}
//   "objectSelection":  {"id", "anchorPoint"}   beside a "dragElement"
void RegisterSorting(Registrations& registrations);

}  // namespace kt
