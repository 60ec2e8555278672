/*
 * Rebuilds the market's cards at each opening: the old ones are removed, a card is made for each
 * of the goods and sorted by kind, and the progression is applied last, once both shelves are
 * complete.
 */
#include "game/shops/MarketUIPanelController.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/Item.h"
#include "game/shops/ItemButton.h"

namespace kt {

void MarketUIPanelController::OnBuildingOpen() {
  BuildingsBaseUIPanel::OnBuildingOpen();
  HideNotice();
  for (ItemButton* button : _itemButtons) {
    // Gone from the rows at once, though destroyed only at the end of the frame.
    button->Owner().SetActive(false);
    button->Owner().Destroy();
  }
  // Cleared together with the cards, because the base panel walks this list each frame and must
  // not meet destroyed ones.
  _itemButtons.clear();
  _edibleItems.clear();
  _inventoryItems.clear();
  for (ItemCategory category : Goods()) {
    const Item* item = nullptr;
    ItemButton* button = nullptr;
    if (GameManager::Instance) item = GameManager::Instance->ItemList->GetItemData(category);
    if (item) button = AddButton(category, item->itemCost);
    // A card exists only if the catalogue had the item, so item is not null below this line.
    if (!button) continue;
    _itemButtons.push_back(button);
    (item->isConsumable ? _edibleItems : _inventoryItems).push_back(&button->Owner());
  }
  ApplyProgression(_edibleItems, _inventoryItems);
}

}  // namespace kt
