/*
 * The base card fills itself in first, then the amount is written, so 5 becomes "EGP 5".
 */
#include "game/shops/ItemBuildingsButton.h"

#include <string>

namespace kt {

void ItemBuildingsButton::InitItem(ItemCategory key, std::int32_t count) {
  ItemButton::InitItem(key, count);
  SetCount("EGP " + std::to_string(count));
}

}  // namespace kt
