/*
 * Makes the day cycle's components available to layout files and two of the clock's methods
 * available to stories. Each field table pairs a layout key with a member and the value type that
 * describes it. RegisterDaycycle hands the tables to the component registry, and components
 * without authored fields are registered by key alone.
 */
#include "game/daycycle/DaycycleRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/EnumValue.h"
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
namespace {

// 86400 seconds, used for both the day's length and the time of day.
constexpr float kLongestDay = 24 * 60 * 60;

// The static table is built on the first call and lives until the program ends, so the returned
// reference stays valid after registration. The two tables below work the same way.
const ComponentFields<TimeManager>& ClockFields() {
  static const auto fields =
      ComponentFields<TimeManager>()
          .Field("maxDayTimeInSeconds", &TimeManager::maxDayTimeInSeconds, FloatValue{1, kLongestDay})
          .Field("currentTime", &TimeManager::currentTime, FloatValue{0, kLongestDay})
          .Field("stopTimer", &TimeManager::stopTimer, BoolValue{})
          .Field("isHousesFinished", &TimeManager::isHousesFinished, BoolValue{});
  return fields;
}

const ComponentFields<DayNightCycle>& CycleFields() {
  static const auto fields = ComponentFields<DayNightCycle>()
                                 .Field("dayColor", &DayNightCycle::dayColor, ColorValue{})
                                 .Field("nightColor", &DayNightCycle::nightColor, ColorValue{});
  return fields;
}

const ComponentFields<PauseTimeOnEnable>& PauseFields() {
  static const auto fields =
      ComponentFields<PauseTimeOnEnable>().Field("sound", &PauseTimeOnEnable::sound, EnumValue<AudioEnum>{});
  return fields;
}

}  // namespace

void RegisterDaycycle(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<TimeManager>("timeManager", ClockFields());
  components.Register<DayNightCycle>("dayNightCycle", CycleFields());
  components.Register<ControlDayTime>("controlDayTime");
  components.Register<PauseMenu>("pauseMenu");
  components.Register<PauseMenuControl>("pauseMenuControl");
  components.Register<PauseTimeOnEnable>("pauseTimeOnEnable", PauseFields());
  // Member functions are passed here, not a clock, so registering needs no live TimeManager.
  InstanceOperations<TimeManager> clock(registrations.operations, "day clock");
  clock.Register("FinishedHouses", &TimeManager::FinishedHouses);
  clock.Register("ForceGoNextDay", &TimeManager::ForceGoNextDay);
}

}  // namespace kt
