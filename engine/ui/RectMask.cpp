/*
 * Lets the subtree be hit only where the position hits the mask's own object.
 */
#include "engine/ui/RectMask.h"

#include "engine/input/InputSystem.h"

namespace kt {

bool RectMask::SubtreeAcceptsRaycast(Vec2 position) const {
  return InputSystem::Hits(Owner(), position);
}

}  // namespace kt
