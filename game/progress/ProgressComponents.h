#pragma once

namespace kt {

class LayoutLoader;

// The layout keys of the star, HUD and wellbeing components, so screens authored as layout
// files carry them (values not given keep the component's defaults):
//   "starsManager":  {"coinsTarget"}   the path of the coin counter beside the stars
//   "singleStar":    {}
//   "hudManager":    {"dayColor", "sunPicture", "moonPicture", "updateDayOnRollover"}
//                    dayColor a list of keys [{"time": 0.5, "color": "#FF9A5C40"}, ...]
//   "healthBar":     {"dimmedColor"}   a colour like "#8C8C8CB3"
class ProgressComponents {
 public:
  static void Register(LayoutLoader& loader);
};

}  // namespace kt
