#pragma once

namespace kt {

struct Registrations;

// The recycling booth's game. Layout keys:
//   "garbageCollecting":      {"starsReward"}
//   "garbageSpawner":         {"endOfGame", "targetGarbageLengthBasedOnProgression"}
//   "garbageTypeController":  {"garbageType", "garbagePrefab"}
void RegisterRecycling(Registrations& registrations);

}  // namespace kt
