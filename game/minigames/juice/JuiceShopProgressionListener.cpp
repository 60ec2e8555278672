/*
 * Switches the fruits below its object on or off for a given day and fraction of that day.
 * InitializeBasedOnLevel supplies the current values, and ControlCategories applies them.
 */
#include "game/minigames/juice/JuiceShopProgressionListener.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/minigames/juice/IngredientElement.h"
#include "game/progress/ProgressionLevel.h"
#include "game/progress/ProgressionTables.h"
#include "game/progress/ProgressionTracker.h"

namespace kt {

void JuiceShopProgressionListener::ControlCategories(int level, float fractionLevel) {
  const std::vector<float>* levels = Tables().TargetLevels(kTable);
  const int selected = levels ? ProgressionLevel::Selected(*levels, level, fractionLevel) : -1;
  std::vector<IngredientElement*> fruits;
  Owner().GetComponentsInChildren(fruits);
  // With 2 selected, fruits of level 0 to 2 show and a level 3 fruit is hidden.
  for (IngredientElement* fruit : fruits) fruit->Owner().SetActive(!levels || fruit->level <= selected);
}

void JuiceShopProgressionListener::InitializeBasedOnLevel() {
  const ProgressionTracker* tracker = ProgressionTracker::Instance;
  // Without a tracker the day counts as 0.
  ControlCategories(tracker ? tracker->Day() : 0, ProgressionTracker::DayFraction());
}

}  // namespace kt
