/*
 * Ties one hold on a day clock to the showing and hiding of its object.
 */
#include "game/daycycle/ControlDayTime.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void ControlDayTime::OnShown() {
  // Looked up again at a showing whenever the reference is empty.
  if (!timeManager) timeManager = TimeManager::Instance;
  if (!timeManager) {
    Log::Warning("ControlDayTime on " + Owner().Path() + ": no day clock to halt");
    return;
  }
  hold_.Take(timeManager.Get());
}

void ControlDayTime::OnHidden() {
  hold_.LetGo();
}

}  // namespace kt
