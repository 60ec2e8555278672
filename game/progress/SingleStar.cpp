#include "game/progress/SingleStar.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace kt {

std::unique_ptr<Component> SingleStar::Clone() const {
  auto copy = std::make_unique<SingleStar>();
  copy->target = target;
  return copy;
}

void SingleStar::OnUpdate(float dt) {
  GameObject* goal = target.Get();
  if (!goal || goal->IsDestroyed()) {
    Owner().Destroy();
    return;
  }
  RectTransform& self = Owner().Transform();
  const Vec2 to = goal->Transform().WorldPosition();
  // A long frame would carry the star past its target and further away each time; it lands instead.
  const float step = std::min(kSpeed * dt, 1.0f);
  self.SetWorldPosition(self.WorldPosition() + (to - self.WorldPosition()) * step);
  if ((to - self.WorldPosition()).Length() < kArrivalDistance) Owner().Destroy();
}

}  // namespace kt
