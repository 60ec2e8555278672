#pragma once
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class Image;

// The scene light that follows the time of day. There is no lighting engine: the light is the
// full-screen Image on this component's own object, drawn over the town, whose colour goes from
// dayColor at the start of the day to nightColor at its end (a translucent colour darkens and
// tints what lies beneath). It never takes taps. Both colours are authored; left unset they
// are fully transparent, so the town is drawn as it is.
class DayNightCycle : public Component {
 public:
  DayNightCycle() = default;

  Color dayColor{1, 1, 1, 0};
  Color nightColor{1, 1, 1, 0};

  // Looked up on this object at the first frame.
  Image* Light() const { return light_; }
  // The light for a fraction of the day (clamped to 0..1), every channel including alpha.
  void UpdateLight(float ratio);

 protected:
  void OnFirstFrame() override;

 private:
  Image* light_ = nullptr;
  Subscription tick_;
};

}  // namespace kt
