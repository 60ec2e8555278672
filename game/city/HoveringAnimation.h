#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

// Bobs its object while it is shown: up by a twentieth of the screen's height and back, a
// second each way, for as long as it stays shown. Hidden, it stops and goes back to its place
// (its position the first time it was shown), so a bob cut short never shifts it.
class HoveringAnimation : public Component {
 public:
  Vec2 initPosition;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  bool placed_ = false;
};

}  // namespace kt
