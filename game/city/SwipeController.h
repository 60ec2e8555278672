#pragma once
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

// The camera over the town: drags its object, the map, by a finger, only while the town is
// free, and never so far that the screen (its parent) shows what lies beyond the map's edges.
// A map no larger than the screen leaves nothing to drag. A drag never becomes a tap, so a
// building under the finger is not opened by it.
//
// When the child starts a walk or is put at home, the camera eases the map until the child
// stands inside the screen less its insets, and keeps it there while it walks; a drag hands the
// camera to the finger until the child's next move.
class SwipeController : public Component, public DragHandler {
 public:
  // Drags shorter than this (squared, in canvas pixels) move nothing.
  float swipeSensitivity = 16;
  // How far in from the screen's edges the walking child is kept.
  Vec2 followInsetTopLeft{100, 260};
  Vec2 followInsetBottomRight{100, 150};
  // The share of the distance to the child's view closed in a second, and the fastest pan.
  float followRate = 12;
  float maxFollowSpeed = 2400;

  // Scroll the town by a screen height, within the bounds.
  void ForceLowerPosition();
  void ForceUpperPosition();
  // How far the map stands from where it started; each coordinate between MinOffset and
  // MaxOffset, which hold 0.
  Vec2 Offset() const { return offset_; }
  Vec2 MinOffset() const { return min_; }
  Vec2 MaxOffset() const { return max_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  void MoveBy(Vec2 delta);
  // The shift that brings the walking child inside the screen's insets; zero when it is.
  Vec2 ToChild() const;

  Vec2 start_;
  Vec2 offset_;
  Vec2 min_;
  Vec2 max_;
  Vec2 pending_;
  bool ready_ = false;
  int seenMove_ = 0;
  bool showing_ = false;  // easing towards the child
};

}  // namespace kt
