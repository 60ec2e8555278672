#pragma once

namespace kt {

struct Registrations;

// The day cycle's part of a scene. Layout keys (values not given keep the component's defaults):
//   "timeManager":       {"maxDayTimeInSeconds", "stopTimer", "isHousesFinished"}
//   "dayNightCycle":     {"dayColor", "nightColor"}   colours like "#1D2B5C80"
//   "controlDayTime":    {}
//   "pauseMenu":         {}
//   "pauseMenuControl":  {}
//   "pauseTimeOnEnable": {"sound"}                    an AudioEnum name
// Story operations, on the live day clock: FinishedHouses(), ForceGoNextDay().
void RegisterDaycycle(Registrations& registrations);

}  // namespace kt
