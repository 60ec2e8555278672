#pragma once
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/tween/TweenTrack.h"

namespace kt {

// A plain field (a transform's scale, a picture's colour...) driven from where it stands when the
// tween starts to an end, written directly: most tweens are these, and they run every frame.
template <typename T>
class FieldTrack final : public TweenTrack {
 public:
  FieldTrack(T& field, T to) : field_(field), to_(to) {}

  void Begin() override { from_ = field_; }
  void Apply(float e) override { field_ = Lerp(from_, to_, e); }

 private:
  T& field_;
  T from_{};
  T to_;
};

}  // namespace kt
