/*
 * Describes an ingredient's colour and level to the layout loader through one shared table, built
 * on the first call.
 */
#include "game/minigames/juice/IngredientElement.h"

namespace kt {

const ComponentFields<IngredientElement>& IngredientElement::Fields() {
  static const auto fields = ComponentFields<IngredientElement>()
                                 .Field("color", &IngredientElement::JuiceColor, ColorValue{})
                                 .Field("level", &IngredientElement::level, IntValue{0, 20});
  return fields;
}

}  // namespace kt
