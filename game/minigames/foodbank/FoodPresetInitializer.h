#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class Label;

// A preset button of the food bank shelves: it shows its boxes, stars and seconds in both
// languages and, pressed, starts the game of the nearest FoodBank above it with them.
// Parts, found below its object (each optional):
//   Boxes/English|Arabic, Stars/English|Arabic, Time/English|Arabic   Labels
class FoodPresetInitializer : public Component {
 public:
  int numberOfBoxes = 3;
  float starsReward = 1;
  float time = 90;

  void StartGame();

  static const ComponentFields<FoodPresetInitializer>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  Ref<Label> boxes_[2], stars_[2], time_[2];
  Subscription click_;
};

}  // namespace kt
