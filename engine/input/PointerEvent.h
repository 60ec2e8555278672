#pragma once
#include "engine/scene/Geometry.h"

namespace kt {

// One pointer event, in canvas coordinates.
struct PointerEvent {
  Vec2 position;
  // Movement since the previous event of this pointer; the drag deltas of one press add up to
  // the pointer's whole movement from the press to the release.
  Vec2 delta;
  int pointerId = 0;
  Vec2 pressPosition;
};

}  // namespace kt
