/*
 * Writes the held count as a plain number and switches its label on, even if the template had it
 * hidden.
 */
#include "game/shops/ItemInventoryButton.h"

#include <string>

#include "engine/ui/Label.h"

namespace kt {

void ItemInventoryButton::InitItem(ItemCategory key, std::int32_t count) {
  ItemButton::InitItem(key, count);
  SetCount(std::to_string(count));
  if (itemCountText) itemCountText->Owner().SetActive(true);
}

// The quest flag is carried over by hand; the constructor already turns off the money cover.
std::unique_ptr<Component> ItemInventoryButton::Clone() const {
  auto copy = std::make_unique<ItemInventoryButton>();
  copy->isQuestItem = isQuestItem;
  return copy;
}

}  // namespace kt
