/*
 * Shows the player's items as cards and turns a drop on a building's list into a transaction. A
 * drop looks up the card, finds the building panel above the target list and asks the transaction
 * manager to move the item; the cards are then rebuilt from the record. Changes announced by the
 * transaction manager lead to the same ResetView, so the cards hold no state of their own.
 */
#include "game/shops/InventoryUIPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/DragDropList.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/TransactionManager.h"
#include "game/shops/ItemInventoryButton.h"

namespace kt {

void InventoryUIPanel::OnCreated() {
  BasePanel::OnCreated();
  const ScreenParts parts(Owner(), "InventoryUIPanel");
  parts.Fill(_Inventorylist, kList);
  parts.Fill(empty_, kEmpty, true);
  buttons_.SetTemplate(parts.Find<GameObject>(kTemplate));
  if (_Inventorylist) {
    dropped_ = _Inventorylist->OnElementDropped.Subscribe(
        [this](GameObject& element, DragDropList* target) { OnElementDropped(element, target); });
  }
}

// If there is no transaction manager by the first frame, the cards are refreshed on opening and
// after drops but do not follow changes made elsewhere.
void InventoryUIPanel::OnFirstFrame() {
  if (TransactionManager::Instance)
    holders_ = TransactionManager::Instance->OnItemHoldersChanged.Subscribe([this] { ResetView(); });
}

void InventoryUIPanel::Open() {
  ResetView();
  const BasePanel* current =
      UIPanelsManager::Instance ? UIPanelsManager::Instance->CurrentOpenedPanel() : nullptr;
  // Read at the moment of opening, so the receiving building must already be the current panel.
  // With no panel open, or one that is no building, the cast gives null and dragging is off.
  const auto* building = dynamic_cast<const BuildingsBaseUIPanel*>(current);
  const bool receives = building && (building->_type == BuildingType::Family_House ||
                                     building->_type == BuildingType::Orphans_Shelter);
  if (_Inventorylist) _Inventorylist->SetDragEnabled(receives);
  MakeMove(_animationSettings.DirectionAxis, _animationSettings.GetInTargetPoint);
}

void InventoryUIPanel::ResetView() {
  if (!GameManager::Instance) return;
  const Inventory& inventory = GameManager::Instance->PlayerData->PlayerInventory();
  // The number of ordinary items serves as the index of the first quest card, which relies on
  // GetItemsList putting the ordinary items first. Four ordinary entries make card 4 the first
  // quest card.
  buttons_.Sync(inventory.GetItemsList(), inventory.GetInventoryItems().Size());
  if (empty_) empty_->SetActive(buttons_.Buttons().empty());
}

void InventoryUIPanel::OnElementDropped(GameObject& element, DragDropList* target) {
  const ItemInventoryButton* card = buttons_.Of(element);
  TransactionManager* transactions = TransactionManager::Instance;
  const auto* building = target ? target->Owner().GetComponentInParent<BuildingsBaseUIPanel>() : nullptr;
  // A drop back on the inventory's own list, outside any list, or on a list under no building
  // panel moves nothing.
  if (card && transactions && building && target != _Inventorylist.Get()) {
    if (building->_type == BuildingType::Family_House)
      transactions->AddGalleryItem(card->itemKey, card->isQuestItem);
    if (building->_type == BuildingType::Orphans_Shelter)
      transactions->AddDonationItem(card->itemKey, card->isQuestItem);
  }
  // The cards show only what the record holds.
  ResetView();
}

}  // namespace kt
