#pragma once

namespace kt {

struct Registrations;

// The recycling booth's game. Layout keys:
//   "garbageCollecting":      {"starsReward"}
//   "garbageSpawner":         {"endOfGame", "targetGarbageLengthBasedOnProgression"}
//   "garbageTypeController":  {"garbageType", "garbagePrefab"}
//   "recyclingProgressionListener": {}   on the game: its pieces and bins by the level reached
void RegisterRecycling(Registrations& registrations);

}  // namespace kt
