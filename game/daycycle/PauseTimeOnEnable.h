#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "game/sound/AudioEnum.h"

namespace kt {

// Keeps the day clock halted while its object is shown: on showing and again every frame, so
// a part that lets the clock run meanwhile is overruled (put it before the clock in the tree
// and the clock does not move even for that frame). Hiding lets the clock run.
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
  void OnUpdate(float dt) override;
  void OnHidden() override;

 private:
  bool audioSourceOn_ = false;
};

}  // namespace kt
