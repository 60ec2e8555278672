#pragma once
#include <memory>

#include "engine/input/RaycastFilter.h"
#include "engine/scene/Component.h"

namespace kt {

// Clips its subtree to its own rectangle: what lies outside is neither drawn nor hit (the
// viewport of a scroll view).
class RectMask : public Component, public RaycastFilter {
 public:
  bool SubtreeAcceptsRaycast(Vec2 position) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(); }
};

}  // namespace kt
