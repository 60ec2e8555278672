/*
 * Shows the player's inventory and shelf as draggable buttons and runs one room game for as long
 * as the panel is open. Open shows the panel and launches the game; Close finishes that game
 * first. FillItemList and FillShelfList read the player's record, and Fill makes each button
 * draggable. A move changes and saves the record but leaves the buttons alone, so ClearShelf or
 * ClearInventory has to follow for the lists to match it again.
 */
#include "game/minigames/kidroom/KidRoomUIPanelController.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/UIDragAndDropElementRoom.h"
#include "game/minigames/kidroom/KidRoom.h"
#include "game/shops/ItemInventoryButton.h"

namespace kt {

// The three panels are filled before the templates are set, because each button list is given the
// panel it belongs to.
void KidRoomUIPanelController::OnCreated() {
  BuildingsBaseUIPanel::OnCreated();
  const ScreenParts parts(Owner(), "KidRoomUIPanelController");
  parts.Fill(contentPanel, kContent);
  parts.Fill(InventoryPanel, kInventory);
  parts.Fill(shelfPanel, kShelf);
  _itemButtons.SetTemplate(parts.Find<GameObject>(kItemTemplate), InventoryPanel.Get());
  _itemShelfButtons.SetTemplate(parts.Find<GameObject>(kShelfTemplate), shelfPanel.Get());
  if (auto* dress = parts.Find<Button>(kDress, true))
    dress_ = dress->OnClick.Subscribe([this] { OpenCharacterCustomization(); });
}

void KidRoomUIPanelController::Open() {
  BuildingsBaseUIPanel::Open();
  LaunchRoom();
}

// The game is finished before the base panel closes, and room_ is emptied so that a second Close
// has no game left to finish.
void KidRoomUIPanelController::Close() {
  // The panel stays, to be opened again; only the room game ends.
  if (room_) room_->FinishGame();
  room_ = nullptr;
  BuildingsBaseUIPanel::Close();
}

// The mode has to be set before the launch, since the launcher picks the game by it. If the launch
// fails or creates another kind of game, room_ gains no new game and the panel stays open without
// one.
void KidRoomUIPanelController::LaunchRoom() {
  MiniGameLauncher* launcher = MiniGameLauncher::Instance;
  if (!launcher) {
    Log::Warning("The kid room " + Owner().Path() + " has no mini-game launcher to play the room");
    return;
  }
  KidRoom::DefineGameMode(*this);
  if (!launcher->LaunchMiniGame()) return;
  room_ = dynamic_cast<KidRoom*>(launcher->CreatedMiniGame());
  if (room_) room_->panelController = this;
}

void KidRoomUIPanelController::OnBuildingOpen() {
  BuildingsBaseUIPanel::OnBuildingOpen();
  ResetView();
}

void KidRoomUIPanelController::ResetView() {
  FillItemList();
  FillShelfList();
}

void KidRoomUIPanelController::FillItemList() {
  if (!GameManager::Instance) return;
  const Inventory& inventory = GameManager::Instance->PlayerData->PlayerInventory();
  // Entries from this index on are quest items: with 4 inventory items in a list of 6 entries,
  // those at 4 and 5 cannot be dragged. The shelf passes its full length instead, so none of its
  // entries count as quest items.
  Fill(_itemButtons, inventory, inventory.GetInventoryItems().Size());
}

void KidRoomUIPanelController::FillShelfList() {
  if (!GameManager::Instance) return;
  const ItemHolder& shelf = GameManager::Instance->PlayerData->PlayerShelf();
  const size_t entries = shelf.GetItemsList().size();
  Fill(_itemShelfButtons, shelf, entries);
}

void KidRoomUIPanelController::Fill(HolderButtons& buttons, const ItemHolder& holder, size_t questFrom) {
  buttons.Sync(holder.GetItemsList(), questFrom);
  for (ItemInventoryButton* button : buttons.Buttons()) {
    GameObject& object = button->Owner();
    // A button kept from an earlier fill already has its drag element, so one is added only where
    // it is missing.
    auto* drag = object.GetComponent<UIDragAndDropElementRoom>();
    if (!drag) drag = &object.AddComponent<UIDragAndDropElementRoom>();
    drag->targetDropArea = shelfPanel.Get();
    drag->targetDropArea_1 = contentPanel.Get();
    drag->targetDropArea_2 = InventoryPanel.Get();
    drag->kidRoomUIPanelController = this;
    // A quest item belongs to its quest: the shelf would keep it while the quest still counts it.
    drag->SetDraggable(!button->isQuestItem);
  }
}

void KidRoomUIPanelController::AddToShelf(GameObject& itemButton) {
  if (!GameManager::Instance) return;
  PlayerData& record = *GameManager::Instance->PlayerData;
  Move(itemButton, record.PlayerInventory(), record.PlayerShelf());
}

void KidRoomUIPanelController::RemoveFromShelf(GameObject& itemButton) {
  if (!GameManager::Instance) return;
  PlayerData& record = *GameManager::Instance->PlayerData;
  Move(itemButton, record.PlayerShelf(), record.PlayerInventory());
}

// Quest items are turned away here too, so the rule does not rest on dragging being switched off.
void KidRoomUIPanelController::Move(GameObject& itemButton, ItemHolder& from, ItemHolder& to) {
  const auto* button = itemButton.GetComponent<ItemInventoryButton>();
  if (!button || button->isQuestItem) return;
  const ItemCategory key = button->itemKey;
  // The button may be older than the record. Without this check, a piece already gone from one
  // holder would still be added to the other, making an item out of nothing.
  const bool held = [&] {
    for (const auto& [category, count] : from.GetItemsList()) {
      if (category == key && count > 0) return true;
    }
    return false;
  }();
  if (!held) {
    Log::Warning("The kid room moved " + itemButton.Path() + ", which its list no longer holds");
    return;
  }
  to.AddItem(key, false);
  from.RemoveItem(key, false);
  // A failed save is only logged: the move stands in memory and is not undone.
  if (!GameManager::Instance->PlayerData->SaveData()) Log::Warning("The kid room's move could not be saved");
}

void KidRoomUIPanelController::ClearShelf() {
  Rebuild(shelfPanel.Get());
}

void KidRoomUIPanelController::ClearInventory() {
  Rebuild(InventoryPanel.Get());
}

void KidRoomUIPanelController::Rebuild(GameObject* panel) {
  if (panel) {
    // Children are released by parent and not through the button lists, so a button dragged in
    // from the other list goes as well.
    for (size_t i = 0; i < panel->ChildCount(); ++i) panel->Child(i)->Destroy();
  }
  // A dragged button sits under the other list now while its own list still counts it, so both
  // lists are built anew.
  _itemShelfButtons.Clear();
  _itemButtons.Clear();
  ResetView();
}

void KidRoomUIPanelController::OpenCharacterCustomization() {
  GameObject* dressing = GetScene() ? GetScene()->Root().Find(CharacterCustomization) : nullptr;
  if (!dressing) {
    Log::Warning("The kid room finds no dressing screen at " + CharacterCustomization);
    return;
  }
  dressing->SetActive(true);
}

}  // namespace kt
