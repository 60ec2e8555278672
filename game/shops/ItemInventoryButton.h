#pragma once
#include <memory>

#include "game/shops/ItemButton.h"

namespace kt {

// A card of the inventory, the gallery or the donations: its number is how many are held.
// Pressing it does nothing; inventory cards are dragged.
class ItemInventoryButton : public ItemButton {
 public:
  ItemInventoryButton() { coversShortCoins = false; }

  // Whether it shows the inventory's quest items rather than its ordinary ones.
  bool isQuestItem = false;

  void InitItem(ItemCategory key, std::int32_t count) override;
  void OnButtonClick() override {}

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
