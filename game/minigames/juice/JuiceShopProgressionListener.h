#pragma once
#include "game/progress/ProgressionListener.h"

namespace kt {

// On the juice game: offers the fruits whose level the juice shop's table (juice_shop.json) has
// reached by that day and time, and hides the others. Without a table every fruit is offered.
class JuiceShopProgressionListener : public ProgressionListener {
 public:
  static constexpr const char* kTable = "juice_shop";

  void ControlCategories(int level, float fractionLevel) override;
  // The same for the day and time of the record and the day clock now.
  void InitializeBasedOnLevel();
};

}  // namespace kt
