#pragma once
#include "engine/scene/Geometry.h"
#include "engine/ui/Canvas.h"

namespace kt {

// Where the reference canvas sits in an output of some size: as large as fits, centred, with
// bars on the sides that do not match its shape. Works for any pixel space: the renderer's
// output, or the window's coordinates that pointer events arrive in.
class Viewport {
 public:
  Viewport() = default;
  explicit Viewport(Vec2 outputSize, Vec2 canvasSize = Canvas::kReferenceSize);

  Vec2 OutputSize() const { return outputSize_; }
  Vec2 CanvasSize() const { return canvasSize_; }
  // Output pixels per canvas unit.
  float Scale() const { return scale_; }
  // The canvas in output pixels.
  Rect Content() const { return {offset_.x, offset_.y, canvasSize_.x * scale_, canvasSize_.y * scale_}; }
  bool Empty() const { return scale_ <= 0; }

  Vec2 CanvasToOutput(Vec2 point) const { return offset_ + point * scale_; }
  // Points in the bars map outside the canvas.
  Vec2 OutputToCanvas(Vec2 point) const;
  Affine CanvasToOutputMap() const { return {scale_, 0, 0, scale_, offset_.x, offset_.y}; }

 private:
  Vec2 outputSize_{};
  Vec2 canvasSize_ = Canvas::kReferenceSize;
  float scale_ = 0;
  Vec2 offset_{};
};

}  // namespace kt
