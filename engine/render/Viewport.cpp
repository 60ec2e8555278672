/*
 * Fits the canvas into an output and maps output points back to canvas units.
 */
#include "engine/render/Viewport.h"

#include <cmath>

namespace kt {

Viewport::Viewport(Vec2 outputSize, Vec2 canvasSize)
    : outputSize_(outputSize), canvasSize_(canvasSize), scale_(Canvas::FitScale(outputSize, canvasSize)) {
  // Zero makes Empty() true, and OutputToCanvas then answers the origin instead of dividing by it.
  if (!std::isfinite(scale_)) scale_ = 0;
  // Whole-pixel bars keep the canvas's edges sharp.
  offset_ = {std::floor((outputSize.x - canvasSize.x * scale_) / 2),
             std::floor((outputSize.y - canvasSize.y * scale_) / 2)};
}

Vec2 Viewport::OutputToCanvas(Vec2 point) const {
  if (Empty()) return {};
  return (point - offset_) * (1.0f / scale_);
}

}  // namespace kt
