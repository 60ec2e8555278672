#pragma once
#include <functional>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Geometry.h"

namespace kt {

// A piece the child drags; dropped over its target it stays there, anywhere else it goes back
// to where the drag began.
class DragPiece : public Component, public DragHandler {
 public:
  explicit DragPiece(GameObject& target) : target_(target.Handle()) {}

  std::function<void(bool landed)> onDropped;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  ObjectHandle target_;
  Vec2 home_;
};

}  // namespace kt
