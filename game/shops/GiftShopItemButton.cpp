/*
 * Shows the price as the card's number and, on a press, raises the card's item key on the
 * enclosing gift shop's event. Outside such a shop a press does nothing.
 */
#include "game/shops/GiftShopItemButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/shops/GiftShopUIPanelController.h"

namespace kt {

void GiftShopItemButton::InitItem(ItemCategory key, std::int32_t count) {
  ItemButton::InitItem(key, count);
  SetCount(std::to_string(count));
}

void GiftShopItemButton::OnButtonClick() {
  if (auto* shop = Owner().GetComponentInParent<GiftShopUIPanelController>())
    shop->OnNewItemSelect.Raise(itemKey);
}

}  // namespace kt
