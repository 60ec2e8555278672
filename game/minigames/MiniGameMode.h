#pragma once
#include "engine/scene/SceneSystem.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class Component;
class Scene;

// The answer to "is the town free?": Empty while nothing is open, Panels while a building panel
// or a menu is, or the running mini-game's value. The day rollover, the cars and the map drag act
// only while it is Empty. Each scene has its own (Scene::System<MiniGameMode>()), so every scene,
// a reloaded one too, starts with the town free.
class MiniGameMode : public SceneSystem {
 public:
  explicit MiniGameMode(Scene&) {}

  MiniGameType gameType = MiniGameType::Empty;

  // The mode of the component's scene; a component outside any scene reads Empty and sets
  // nothing.
  static MiniGameType Get(const Component& component);
  static void Set(const Component& component, MiniGameType gameType);

  void Update(float) override {}
};

}  // namespace kt
