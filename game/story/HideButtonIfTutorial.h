#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace kt {

class PlayerData;

// Keeps a button hidden until the tutorial has passed the button's own step: each time its
// object becomes active, it deactivates it again while tutorialIndex >= the record's.
class HideButtonIfTutorial : public Component {
 public:
  HideButtonIfTutorial() = default;

  std::int32_t tutorialIndex = 0;
  // The game manager's record when left unset.
  PlayerData* playerData = nullptr;

 protected:
  void OnShown() override;
};

}  // namespace kt
