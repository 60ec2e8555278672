#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "game/minigames/animals/CharacterAnimation.h"

namespace kt {

// A pet's action, played as the animator state of the same name ("eat" ... "walk2").
class AnimalAnimation : public CharacterAnimation {
 public:
  void SetAnimation(Acting acting) override;

  static const ComponentFields<AnimalAnimation>& Fields();
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
