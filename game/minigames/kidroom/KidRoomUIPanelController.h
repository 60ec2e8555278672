#pragma once
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/minigames/IKidRoomPanel.h"
#include "game/shops/HolderButtons.h"

namespace kt {

class ItemHolder;
class KidRoom;

// The kid room: the inventory and a display shelf of at most five kinds, the child dragging items
// between them. Every move is written to the save file at once, and both lists are rebuilt from
// the record after it. Quest items are shown but stay in the inventory. Parts, found by name
// under its object:
//   Room/Inventory          the area a shelf item is dropped on to take it off the shelf
//   Room/Inventory/List     holds the inventory buttons
//   Room/Shelf              holds the shelf buttons, and nothing else (its children are counted)
//   Room/Templates/Item, Room/Templates/ShelfItem   inactive ItemInventoryButtons
//   Room/Dress              a Button that opens the dressing screen (optional)
class KidRoomUIPanelController : public BuildingsBaseUIPanel, public IKidRoomPanel {
 public:
  static constexpr const char* kContent = "Room/Inventory";
  static constexpr const char* kInventory = "Room/Inventory/List";
  static constexpr const char* kShelf = "Room/Shelf";
  static constexpr const char* kItemTemplate = "Room/Templates/Item";
  static constexpr const char* kShelfTemplate = "Room/Templates/ShelfItem";
  static constexpr const char* kDress = "Room/Dress";

  Ref<GameObject> contentPanel;
  Ref<GameObject> InventoryPanel;
  Ref<GameObject> shelfPanel;
  // The dressing screen, from the scene's root.
  std::string CharacterCustomization = "Town/Dressing";

  // Opening plays a fresh room game through the launcher; closing finishes it.
  void Open() override;
  void Close() override;
  void LaunchRoom();
  void OnBuildingOpen() override;
  void ResetView() override;
  void FillItemList();
  void FillShelfList();
  void OpenCharacterCustomization();

  void AddToShelf(GameObject& itemButton) override;
  void RemoveFromShelf(GameObject& itemButton) override;
  void ClearShelf() override;
  void ClearInventory() override;

  const HolderButtons& ItemButtons() const { return _itemButtons; }
  const HolderButtons& ShelfButtons() const { return _itemShelfButtons; }

 protected:
  void OnCreated() override;

 private:
  void Fill(HolderButtons& buttons, const ItemHolder& holder, size_t questFrom);
  // One piece of the button's item from one holder to the other, saved at once.
  void Move(GameObject& itemButton, ItemHolder& from, ItemHolder& to);
  // Every button of the panel released, then both lists built from the record.
  void Rebuild(GameObject* panel);

  HolderButtons _itemButtons;
  HolderButtons _itemShelfButtons;
  Subscription dress_;
  Ref<KidRoom> room_;
};

}  // namespace kt
