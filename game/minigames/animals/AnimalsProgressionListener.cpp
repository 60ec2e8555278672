/*
 * Resolves the object paths of each level once, at creation, and later switches those objects when
 * ControlCategories receives the day and time. Levels are matched to the table's thresholds by
 * position, so both need the same order.
 */
#include "game/minigames/animals/AnimalsProgressionListener.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/progress/ProgressionLevel.h"
#include "game/progress/ProgressionTables.h"

namespace kt {

const ComponentFields<AnimalsProgressionListener>& AnimalsProgressionListener::Fields() {
  using L = AnimalsProgressionListener;
  static const auto fields =
      ComponentFields<L>().Field("levelElemets", &L::levelElemets, LevelElemetsValue{});
  return fields;
}

std::unique_ptr<Component> AnimalsProgressionListener::Clone() const {
  return Fields().Clone(*this);
}

void AnimalsProgressionListener::OnCreated() {
  levels_.clear();
  for (const LevelElemets& level : levelElemets) {
    // Added even when none of its paths is found, so that list positions stay equal to level
    // numbers.
    std::vector<Ref<GameObject>>& objects = levels_.emplace_back();
    for (const std::string& path : level.Elemets) {
      if (GameObject* object = Owner().Find(path)) {
        objects.emplace_back(object);
      } else {
        Log::Warning("The animals' levels of " + Owner().Path() + " name \"" + path +
                     "\", which is not there");
      }
    }
  }
}

void AnimalsProgressionListener::ControlCategories(int level, float fractionLevel) {
  const std::vector<float>* targets = Tables().TargetLevels(kTable);
  const int selected = targets ? ProgressionLevel::Selected(*targets, level, fractionLevel) : -1;
  // Everything is switched first and the chosen level after it, because an object may be listed at
  // several levels and would otherwise be hidden again.
  for (const auto& objects : levels_) {
    for (const Ref<GameObject>& object : objects) {
      if (object) object->SetActive(!targets);
    }
  }
  // Covers a missing table, no level reached and a table with more levels than the layout names.
  if (selected < 0 || selected >= static_cast<int>(levels_.size())) return;
  for (const Ref<GameObject>& object : levels_[static_cast<size_t>(selected)]) {
    if (object) object->SetActive(true);
  }
}

}  // namespace kt
