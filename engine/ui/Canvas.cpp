#include "engine/ui/Canvas.h"

#include <algorithm>

namespace kt {

float Canvas::FitScale(Vec2 windowSize, Vec2 referenceSize) {
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
  return std::max(0.0f, std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y));
}

std::unique_ptr<Component> Canvas::Clone() const {
  auto copy = std::make_unique<Canvas>();
  copy->referenceSize = referenceSize;
  copy->scaleFactor = scaleFactor;
  return copy;
}

}  // namespace kt
