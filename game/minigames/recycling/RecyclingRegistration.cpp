/*
 * Makes the recycling components available to layouts under their string keys. Most use the plain
 * registration, while the spawner supplies its field table and a factory, because its constructor
 * takes the random seed.
 */
#include "game/minigames/recycling/RecyclingRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/minigames/recycling/FinalGabagePositionControl.h"
#include "game/minigames/recycling/GarbageCollecting.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/minigames/recycling/GarbageTypeController.h"
#include "game/minigames/recycling/RecyclingProgressionListener.h"

namespace kt {

void RegisterRecycling(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<GarbageCollecting>("garbageCollecting");
  const std::uint32_t seed = registrations.seed;
  // The seed is captured by value, so the factory does not depend on this function's locals.
  // Spawners built through it all start from the same seed.
  components.Register<GarbageSpawner>(
      "garbageSpawner", GarbageSpawner::Fields(),
      [seed](GameObject& object) -> GarbageSpawner& { return object.AddComponent<GarbageSpawner>(seed); });
  components.Register<GarbageTypeController>("garbageTypeController");
  components.Register<FinalGabagePositionControl>("finalGabagePositionControl");
  components.Register<RecyclingProgressionListener>("recyclingProgressionListener");
}

}  // namespace kt
