#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/progress/ProgressionListener.h"

namespace kt {

class Button;

// The second lock of the town's buildings, beside their unlock flags: from each level's day on,
// the first buttons of that level respond to taps. The buttons it controls (as many as its
// highest level opens) stop responding when it first runs; nothing switches one off again.
// The buttons no level opens are left to their unlock flags alone.
class BuildingProgressionListener : public ProgressionListener {
 public:
  // The object whose children are the building buttons, looked up from the listener's
  // ancestors when buildingButtons is empty.
  std::string buildingsPath;
  std::vector<Ref<Button>> buildingButtons;

  void ControlCategories(int level, float fractionLevel) override;

 protected:
  void OnCreated() override;

 private:
  size_t Controlled() const;

  bool locked_ = false;
};

}  // namespace kt
