#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/daycycle/DayClockHold.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

// Halts its day clock while its object is shown; hiding gives it back as the game left it.
class ControlDayTime : public Component {
 public:
  ControlDayTime() = default;

  // The scene's clock when left unset at the first showing.
  Ref<TimeManager> timeManager;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  DayClockHold hold_;
};

}  // namespace kt
