#pragma once
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

// Drags the town by a finger, only while the town is free, and never past the edges of its
// map: the map (the part `Map` below its object) always covers the screen (its parent). A map
// the size of the screen leaves nothing to drag. A drag never becomes a tap, so a building under
// the finger is not opened by it.
class SwipeController : public Component, public DragHandler {
 public:
  static constexpr const char* kMap = "Map";

  // Drags shorter than this (squared, in canvas pixels) move nothing.
  float swipeSensitivity = 16;

  // Scroll the town by a screen height, within the bounds.
  void ForceLowerPosition();
  void ForceUpperPosition();
  // How far the town stands from where it started; each coordinate between MinOffset and 0.
  Vec2 Offset() const { return offset_; }
  Vec2 MinOffset() const { return min_; }
  Vec2 MaxOffset() const { return max_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnFirstFrame() override;

 private:
  void MoveBy(Vec2 delta);

  Vec2 start_;
  Vec2 offset_;
  Vec2 min_;
  Vec2 max_;
  Vec2 pending_;
  bool ready_ = false;
};

}  // namespace kt
