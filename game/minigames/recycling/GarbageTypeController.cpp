/*
 * Gives a piece its short life: being shown starts its expiry, and a click goes through Register,
 * which hides it and reports its kind and basket copy to the enclosing game.
 */
#include "game/minigames/recycling/GarbageTypeController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/core/EnumValue.h"
#include "game/minigames/recycling/GarbageCollecting.h"

namespace kt {

const ComponentFields<GarbageTypeController>& GarbageTypeController::Fields() {
  using G = GarbageTypeController;
  static const auto fields = ComponentFields<G>()
                                 .Field("garbageType", &G::garbageType, EnumValue<GarbageType>{})
                                 .Field("garbagePrefab", &G::garbagePrefab, TextValue{});
  return fields;
}

std::unique_ptr<Component> GarbageTypeController::Clone() const {
  return Fields().Clone(*this);
}

void GarbageTypeController::OnShown() {
  // At one piece every 0.52 to 0.75 s, a life of 1.5 s leaves two or three untapped pieces up at a
  // time.
  if (Scene* scene = GetScene())
    scene->System<Scheduler>().After(Owner(), kShownSeconds, [this] { Owner().Destroy(); });
}

void GarbageTypeController::OnPointerClick(const PointerEvent& /*event*/) {
  Register();
}

void GarbageTypeController::Register() {
  // A second tap on a piece already taken would count it twice.
  if (collected_) return;
  auto* game = Owner().GetComponentInParent<GarbageCollecting>();
  // Outside a game the piece stays visible and is not marked as collected.
  if (!game) return;
  collected_ = true;
  Owner().SetActive(false);
  game->Collect(garbageType, garbagePrefab);
}

}  // namespace kt
