#include "game/progress/ProgressRegistration.h"

#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/Registrations.h"
#include "game/progress/Gradient.h"
#include "game/progress/HealthBar.h"
#include "game/progress/HudManager.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"

namespace kt {
namespace {

using Json = LayoutLoader::Json;

// A bad key is left out with a warning; the others still make the gradient.
Gradient ReadGradient(const Json& list, LayoutLoader& load) {
  if (!list.is_array()) {
    load.Warn("\"dayColor\" must be a list of {\"time\", \"color\"} keys");
    return {};
  }
  std::vector<Gradient::Key> keys;
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("time") || !entry.contains("color")) {
      load.Warn("a \"dayColor\" key must have a \"time\" and a \"color\"");
      continue;
    }
    const int warnings = load.Warnings();
    const float time = load.Number(entry, "time", 0);
    const Color color = load.Colour(entry, "color", {});
    if (load.Warnings() != warnings) continue;
    if (time < 0 || time > 1) {
      load.Warn("a \"dayColor\" key's \"time\" must lie within 0 and 1");
      continue;
    }
    keys.push_back({time, color});
  }
  return Gradient(std::move(keys));
}

}  // namespace

void RegisterProgress(Registrations& registrations) {
  LayoutLoader& loader = registrations.layouts;
  loader.Register("starsManager", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& stars = object.AddComponent<StarsManager>();
    stars.coinsTargetPath = load.Text(node, "coinsTarget", stars.coinsTargetPath);
  });
  loader.Register("singleStar",
                  [](GameObject& object, const Json&, LayoutLoader&) { object.AddComponent<SingleStar>(); });
  loader.Register("hudManager", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& hud = object.AddComponent<HudManager>();
    if (node.contains("dayColor")) hud.dayColor = ReadGradient(node["dayColor"], load);
    hud.sunPicture = load.Text(node, "sunPicture", hud.sunPicture);
    hud.moonPicture = load.Text(node, "moonPicture", hud.moonPicture);
    load.Reference("picture", hud.sunPicture);
    load.Reference("picture", hud.moonPicture);
    hud.updateDayOnRollover = load.Flag(node, "updateDayOnRollover", hud.updateDayOnRollover);
  });
  loader.Register("healthBar", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& bar = object.AddComponent<HealthBar>();
    bar.dimmedColor = load.Colour(node, "dimmedColor", bar.dimmedColor);
  });
}

}  // namespace kt
