#pragma once
#include "engine/fields/ComponentFields.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace kt {

// Beside a fruit's drag element in the juice game: the colour its juice gives, and the index of
// the juice shop's level from which it is offered (0: from the start).
class IngredientElement : public Component {
 public:
  Color JuiceColor{1, 1, 1, 1};
  int level = 0;

  static const ComponentFields<IngredientElement>& Fields();
};

}  // namespace kt
