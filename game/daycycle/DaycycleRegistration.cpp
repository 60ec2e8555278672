#include "game/daycycle/DaycycleRegistration.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnumTable.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/daycycle/ControlDayTime.h"
#include "game/daycycle/DayNightCycle.h"
#include "game/daycycle/PauseMenu.h"
#include "game/daycycle/PauseMenuControl.h"
#include "game/daycycle/PauseTimeOnEnable.h"
#include "game/daycycle/TimeManager.h"
#include "game/sound/AudioEnum.h"

namespace kt {

void RegisterDaycycle(Registrations& registrations) {
  using Json = LayoutLoader::Json;
  LayoutLoader& loader = registrations.layouts;
  loader.Register("timeManager", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& clock = object.AddComponent<TimeManager>();
    const float length = load.Number(node, "maxDayTimeInSeconds", clock.maxDayTimeInSeconds);
    if (length > 0) {
      clock.maxDayTimeInSeconds = length;
    } else {
      load.Warn("\"maxDayTimeInSeconds\" must be above 0");
    }
    clock.stopTimer = load.Flag(node, "stopTimer", clock.stopTimer);
    clock.isHousesFinished = load.Flag(node, "isHousesFinished", clock.isHousesFinished);
  });
  loader.Register("dayNightCycle", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& cycle = object.AddComponent<DayNightCycle>();
    cycle.dayColor = load.Colour(node, "dayColor", cycle.dayColor);
    cycle.nightColor = load.Colour(node, "nightColor", cycle.nightColor);
  });
  loader.Register("controlDayTime", [](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<ControlDayTime>();
  });
  loader.Register("pauseMenu",
                  [](GameObject& object, const Json&, LayoutLoader&) { object.AddComponent<PauseMenu>(); });
  loader.Register("pauseMenuControl", [](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<PauseMenuControl>();
  });
  loader.Register("pauseTimeOnEnable", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& pause = object.AddComponent<PauseTimeOnEnable>();
    if (!node.contains("sound")) return;
    const std::string name = load.Text(node, "sound");
    pause.sound = ParseEnum<AudioEnum>(name);
    if (!pause.sound) load.Warn("\"sound\" names no sound: \"" + name + "\"");
  });
  InstanceOperations<TimeManager> clock(registrations.operations, "day clock");
  clock.Register("FinishedHouses", &TimeManager::FinishedHouses);
  clock.Register("ForceGoNextDay", &TimeManager::ForceGoNextDay);
}

}  // namespace kt
