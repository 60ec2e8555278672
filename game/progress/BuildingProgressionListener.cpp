/*
 * Opens the town's building buttons as the days pass. Creation fills the button list from the
 * scene if it is still empty; each ControlCategories call then enables the buttons granted by the
 * levels reached. Levels refer to buttons by count from the front, so the order of the list
 * decides which building opens when.
 */
#include "game/progress/BuildingProgressionListener.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenParts.h"
#include "game/progress/ProgressionTables.h"

namespace kt {

void BuildingProgressionListener::OnCreated() {
  if (buildingButtons.empty() && !buildingsPath.empty()) {
    if (const GameObject* buildings = ScreenParts::FindAbove(Owner(), buildingsPath)) {
      ScreenParts(*buildings->Parent(), "BuildingProgressionListener")
          .FillChildren(buildingButtons, buildings->Name());
    } else {
      Log::Warning("BuildingProgressionListener on " + Owner().Path() + ": no buildings at " + buildingsPath);
    }
  }
}

size_t BuildingProgressionListener::Controlled() const {
  int most = 0;
  for (const BuildingLevel& level : Tables().buildings) most = std::max(most, level.buttons);
  // The smaller of list and table keeps the index in range: 6 buttons and a highest count of 9
  // give 6. An empty table gives 0, so nothing gets locked.
  return std::min(buildingButtons.size(), static_cast<size_t>(most));
}

void BuildingProgressionListener::ControlCategories(int level, float /*fractionLevel*/) {
  // At the first run, once the tracker (and so the tables) surely exists.
  if (!locked_) {
    locked_ = true;
    for (size_t i = 0; i < Controlled(); ++i) {
      if (Button* button = buildingButtons[i].Get()) button->SetEnabled(false);
    }
  }
  for (const BuildingLevel& reached : Tables().buildings) {
    if (level < reached.day) continue;
    // Counts are totals, not additions: with counts 2 and 5 both reached, buttons 0 and 1 are
    // enabled twice and 2 to 4 once.
    const size_t open = std::min(buildingButtons.size(), static_cast<size_t>(reached.buttons));
    for (size_t i = 0; i < open; ++i) {
      if (Button* button = buildingButtons[i].Get()) button->SetEnabled(true);
    }
  }
}

}  // namespace kt
