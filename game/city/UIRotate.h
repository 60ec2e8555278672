#pragma once
#include "engine/scene/Component.h"

namespace kt {

// Turns its object at a steady speed while it is shown.
class UIRotate : public Component {
 public:
  float speed = 90;  // degrees per second, clockwise

 protected:
  void OnUpdate(float dt) override;
};

}  // namespace kt
