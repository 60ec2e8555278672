#pragma once
#include <memory>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Ref.h"
#include "game/progress/LevelElemets.h"
#include "game/progress/ProgressionListener.h"

namespace kt {

class GameObject;

// On the animal game: of the objects its levels name (pet choices, treats), shows those of the
// highest level the animals' table (animals.json) has reached by that day and time, and hides
// the rest. A level lists everything open at it. Without a table every named object shows.
class AnimalsProgressionListener : public ProgressionListener {
 public:
  static constexpr const char* kTable = "animals";

  std::vector<LevelElemets> levelElemets;

  void ControlCategories(int level, float fractionLevel) override;

  static const ComponentFields<AnimalsProgressionListener>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;

 private:
  std::vector<std::vector<Ref<GameObject>>> levels_;
};

}  // namespace kt
