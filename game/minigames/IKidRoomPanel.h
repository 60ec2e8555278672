#pragma once

namespace kt {

class GameObject;

// The kid room's shelf and inventory lists as their item buttons see them.
class IKidRoomPanel {
 public:
  virtual ~IKidRoomPanel() = default;
  // The item of the button moves from the inventory to the shelf in the record, or back.
  virtual void AddToShelf(GameObject& itemButton) = 0;
  virtual void RemoveFromShelf(GameObject& itemButton) = 0;
  // Each list rebuilt from the record.
  virtual void ClearShelf() = 0;
  virtual void ClearInventory() = 0;
};

}  // namespace kt
