#pragma once

namespace kt {

// What a tween changes: Begin reads where the property stands when the tween starts (after its
// delay); Apply sets it at eased progress e (0 the start, 1 the end, beyond them for back
// easing). The tweener calls neither once the tween's object is gone.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void Begin() = 0;
  virtual void Apply(float e) = 0;
};

}  // namespace kt
