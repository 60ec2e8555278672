#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

// One flying star of a cash-in: every frame it closes a share of the distance to its target
// (2.5 of it per second, so it slows as it nears), and once within kArrivalDistance it destroys
// its object. Without a target, or once the target is gone, it destroys its object at its next
// frame instead of drifting for ever.
class SingleStar : public Component {
 public:
  static constexpr float kSpeed = 2.5f;
  static constexpr float kArrivalDistance = 10;

  SingleStar() = default;

  Ref<GameObject> target;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override { target.Remap(copies); }

 protected:
  void OnUpdate(float dt) override;
};

}  // namespace kt
