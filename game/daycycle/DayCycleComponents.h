#pragma once

namespace kt {

class LayoutLoader;

// The layout keys of the day cycle's components, so screens authored as layout files can carry
// them (values not given keep the component's defaults):
//   "timeManager":       {"maxDayTimeInSeconds", "stopTimer", "isHousesFinished"}
//   "dayNightCycle":     {"dayColor", "nightColor"}   colours like "#1D2B5C80"
//   "controlDayTime":    {}
//   "pauseMenu":         {}
//   "pauseMenuControl":  {}
//   "pauseTimeOnEnable": {"sound"}                    an AudioEnum name
class DayCycleComponents {
 public:
  static void Register(LayoutLoader& loader);
};

}  // namespace kt
