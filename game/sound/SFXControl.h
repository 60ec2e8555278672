#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/sound/AudioEnum.h"

namespace kt {

// Gives the button on its object a click sound. Without a button it does nothing.
class SFXControl : public Component {
 public:
  SFXControl() = default;
  explicit SFXControl(AudioEnum effect) : audioEnum(effect) {}

  AudioEnum audioEnum = AudioEnum::building;

  void ControlSFX();

 protected:
  void OnFirstFrame() override;

 private:
  Subscription onClick_;
};

}  // namespace kt
