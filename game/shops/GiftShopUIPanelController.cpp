/*
 * Fills the gift shop with cards and controls whether they can be pressed. Opening creates or
 * refreshes cards from the goods, applies the progression, and then dims them if the player record
 * holds a running saving goal. The saving jar calls SetCardsInteractable too, when a goal starts
 * or ends.
 */
#include "game/shops/GiftShopUIPanelController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/Item.h"
#include "game/shops/ItemButton.h"

namespace kt {

void GiftShopUIPanelController::OnCreated() {
  ShopPanel::OnCreated();
  // A panel set beforehand is kept.
  if (!secondPanel)
    secondPanel = ScreenParts(Owner(), "GiftShopUIPanelController").Find<BasePanel>(kJar, true);
}

void GiftShopUIPanelController::OnBuildingOpen() {
  BuildingsBaseUIPanel::OnBuildingOpen();
  HideNotice();
  const std::vector<ItemCategory>& goods = Goods();
  // Once there is a card for each of the goods, later openings reuse them as they are.
  if (_itemButtons.size() != goods.size() && GameManager::Instance) {
    for (size_t i = 0; i < goods.size(); ++i) {
      const Item* item = GameManager::Instance->ItemList->GetItemData(goods[i]);
      if (!item) continue;
      if (i < _itemButtons.size()) {
        _itemButtons[i]->InitItem(goods[i], item->itemCost);
      } else if (ItemButton* button = AddButton(goods[i], item->itemCost)) {
        _itemButtons.push_back(button);
        _inventoryItems.push_back(&button->Owner());
      }
    }
  }
  ApplyProgression({}, _inventoryItems);
  // The goal lives in the record, so the cards are dimmed even before the jar was opened.
  const bool saving =
      GameManager::Instance && GameManager::Instance->PlayerData->SavingItemInfo().isCurrentlySaving;
  SetCardsInteractable(!saving);
}

void GiftShopUIPanelController::SetCardsInteractable(bool interactable) {
  for (ItemButton* button : _itemButtons) {
    if (interactable) {
      // Releasing the cards leaves locked ones untouched, so the end of a saving goal does not
      // unlock a gift.
      if (!button->IsLocked()) button->SetInteractable();
    } else {
      button->SetUnInteractable();
    }
  }
}

}  // namespace kt
