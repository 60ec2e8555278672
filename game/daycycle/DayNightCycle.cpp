/*
 * Tints the town by recolouring one Image as the day passes. The first frame finds the Image and
 * subscribes to the day clock. From then on each tick carries the day's fraction to UpdateLight,
 * which blends the two colours.
 */
#include "game/daycycle/DayNightCycle.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void DayNightCycle::OnFirstFrame() {
  light_ = Owner().GetComponent<Image>();
  if (!light_) {
    Log::Warning("DayNightCycle on " + Owner().Path() + ": no Image on the object to act as the light");
    return;
  }
  // A full-screen overlay that took taps would block the whole town.
  light_->raycastTarget = false;
  if (!TimeManager::Instance) {
    Log::Warning("DayNightCycle on " + Owner().Path() + ": no day clock to follow");
    return;
  }
  tick_ = TimeManager::Instance->TickEvent.Subscribe([this](float ratio) { UpdateLight(ratio); });
}

// At 0.25 the colour is a quarter of the way from dayColor to nightColor; NaN counts as the start
// of the day.
void DayNightCycle::UpdateLight(float ratio) {
  // std::clamp lets NaN through.
  const float r = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
  if (light_) light_->color = Lerp(dayColor, nightColor, r);
}

}  // namespace kt
