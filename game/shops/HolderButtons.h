#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/ItemsDictionary.h"

namespace kt {

class GameObject;
class ItemInventoryButton;

// The cards of a list of held items (the inventory, the gallery, the donations, the kid room),
// kept equal to the holder's entries: cards cloned from a hidden template, beside it or under
// `into`, or destroyed, card i showing entry i. Cards from questFrom on show quest items.
class HolderButtons {
 public:
  void SetTemplate(GameObject* temp, GameObject* into = nullptr);
  void Sync(const ItemsList& entries, size_t questFrom);
  // Every card destroyed, so that the next Sync builds them anew.
  void Clear();
  const std::vector<ItemInventoryButton*>& Buttons() const { return _itemButtons; }
  // The card of that object; null when it is none of these.
  ItemInventoryButton* Of(const GameObject& object) const;

 private:
  Ref<GameObject> _itemButtonTemp;
  Ref<GameObject> into_;
  std::vector<ItemInventoryButton*> _itemButtons;
};

}  // namespace kt
