/*
 * Moves its owner by each pointer delta, then settles it when the drag ends.
 */
#include "app/demo/DragPiece.h"

#include "engine/ui/Extensions.h"

namespace kt {

void DragPiece::OnBeginDrag(const PointerEvent&) {
  home_ = Owner().Transform().WorldPosition();
}

void DragPiece::OnDrag(const PointerEvent& event) {
  RectTransform& rect = Owner().Transform();
  rect.SetWorldPosition(rect.WorldPosition() + event.delta);
}

void DragPiece::OnEndDrag(const PointerEvent&) {
  // A target that no longer resolves counts as a miss.
  GameObject* target = target_.Get();
  const bool landed = target && Extensions::Intersect(Owner().Transform(), target->Transform());
  if (landed) {
    Owner().Transform().SetWorldPosition(target->Transform().WorldPosition());
  } else {
    Owner().Transform().SetWorldPosition(home_);
  }
  // Called after the piece is placed, so the listener sees its final position.
  if (onDropped) onDropped(landed);
}

}  // namespace kt
