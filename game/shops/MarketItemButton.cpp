/*
 * Sells one item per press. InitItem writes the price and subscribes to purchases; a press either
 * explains the shortage through the shop panel above the card or passes the item to the
 * transaction manager, whose purchase event brings the card back to check its cover.
 */
#include "game/shops/MarketItemButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/Item.h"
#include "game/core/PlayerData.h"
#include "game/economy/TransactionManager.h"
#include "game/shops/ShopPanel.h"

namespace kt {

void MarketItemButton::InitItem(ItemCategory key, std::int32_t count) {
  ItemButton::InitItem(key, count);
  SetCount(std::to_string(count));
  // Dropped first, so a card filled again while there is no transaction manager keeps no old
  // subscription.
  bought_ = {};
  if (TransactionManager::Instance) {
    bought_ = TransactionManager::Instance->OnItemBoughtEvent.Subscribe(
        [this](StoryEventType type, ItemCategory category) { OnItemBought(type, category); });
  }
}

void MarketItemButton::OnButtonClick() {
  const Item* item = ItemData();
  if (item && playerData && playerData->CurrentCoins() < item->itemCost) {
    // Nothing changes, but the child is told why.
    if (auto* shop = Owner().GetComponentInParent<ShopPanel>()) {
      // At a price of 12 with 9 coins this is "3"; it is above zero here because the branch
      // requires too few coins.
      const std::string missing = std::to_string(item->itemCost - playerData->CurrentCoins());
      shop->ShowNotice("You need " + missing + " more coins for " + item->itemName + ".",
                       "ينقصك " + missing + " جنيه لتشتري " + item->itemArabicName + ".");
    }
    return;
  }
  if (TransactionManager::Instance) TransactionManager::Instance->BuyItem(itemKey);
}

void MarketItemButton::OnItemBought(StoryEventType /*eventType*/, ItemCategory /*category*/) {
  // The category is ignored because buying any item changes the coins this card's price is
  // compared with.
  CheckIfNoMoney();
}

}  // namespace kt
