#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

class Scene;

// The scene's one "the character changed" signal: the customisation screen raises it after a
// save, and every figure that follows the character listens.
class CharacterChange : public SceneSystem {
 public:
  explicit CharacterChange(Scene& /*scene*/) {}
  Event<> OnCharacterChange;
  void Update(float /*dt*/) override {}
};

}  // namespace kt
