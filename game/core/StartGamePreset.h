#pragma once
#include "engine/scene/Component.h"

namespace kt {

// Quizzes count as finished only within one start of the game scene.
class StartGamePreset : public Component {
 protected:
  void OnFirstFrame() override;
};

}  // namespace kt
