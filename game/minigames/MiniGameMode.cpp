/*
 * Both calls go through the component's own scene, so components in different scenes neither see
 * nor change each other's mode.
 */
#include "game/minigames/MiniGameMode.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace kt {

MiniGameType MiniGameMode::Get(const Component& component) {
  Scene* scene = component.GetScene();
  return scene ? scene->System<MiniGameMode>().gameType : MiniGameType::Empty;
}

void MiniGameMode::Set(const Component& component, MiniGameType gameType) {
  if (Scene* scene = component.GetScene()) scene->System<MiniGameMode>().gameType = gameType;
}

}  // namespace kt
