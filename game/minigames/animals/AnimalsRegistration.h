#pragma once

namespace kt {

struct Registrations;

// The animal shelter's game. Layout keys:
//   "animalMiniGame":   {}                                 the game
//   "animalItem":       {"treatType", "cost", "costText", "blockerMoney"}   on a treat
//   "animalMovement":   {"anchorPoint", "eatingTime", "pettingThreshold"}   on a pet
//   "petAnimator":      {}   on a pet's body: its poses from tweened parts
//   "animalAnimation":  {"IsDead"}   beside the animator
void RegisterAnimals(Registrations& registrations);

}  // namespace kt
