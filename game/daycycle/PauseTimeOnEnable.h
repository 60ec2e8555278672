#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "game/daycycle/DayClockHold.h"
#include "game/sound/AudioEnum.h"

namespace kt {

// Keeps the day clock halted while its object is shown, even when a part lets the clock run
// meanwhile; hiding gives the clock back as the game left it.
//
// Its own sound source is switched on at each showing exactly when the sound controller's
// effects are on; switching on plays `sound` (optional, authored) through the sound controller.
class PauseTimeOnEnable : public Component {
 public:
  PauseTimeOnEnable() = default;

  std::optional<AudioEnum> sound;

  bool AudioSourceOn() const { return audioSourceOn_; }

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  bool audioSourceOn_ = false;
  DayClockHold clock_;
};

}  // namespace kt
