#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace kt {

// Marks its subtree as background motion (street life): a window may show it moving at a lower
// rate than the rest while nothing else changes.
class BackgroundMotion : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BackgroundMotion>(); }
};

}  // namespace kt
