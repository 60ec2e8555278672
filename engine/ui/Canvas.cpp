/*
 * Works out how far the reference canvas must be scaled to fit a window, and lists the canvas
 * settings that Clone copies.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace kt {

float Canvas::FitScale(Vec2 windowSize, Vec2 referenceSize) {
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
  // A 1280x1024 window gives min(0.667, 0.948) = 0.667, so the width decides.
  return std::max(0.0f, std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y));
}

const ComponentFields<Canvas>& Canvas::Fields() {
  static const auto fields = ComponentFields<Canvas>()
                                 .Field("referenceSize", &Canvas::referenceSize, PairValue{})
                                 .Field("scaleFactor", &Canvas::scaleFactor, FloatValue{0.01f, 100});
  return fields;
}

std::unique_ptr<Component> Canvas::Clone() const {
  return Fields().Clone(*this);
}

}  // namespace kt
