#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

// Sits on the scene root. Layout happens in reference pixels; the renderer multiplies by
// scaleFactor to reach window pixels (letterboxed, so the aspect ratio is kept).
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};

  Vec2 referenceSize = kReferenceSize;
  float scaleFactor = 1;

  // The largest scale at which the reference canvas fits inside a window of this size.
  static float FitScale(Vec2 windowSize, Vec2 referenceSize = kReferenceSize);

  static const ComponentFields<Canvas>& Fields();
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
