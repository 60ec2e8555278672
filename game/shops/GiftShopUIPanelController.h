#pragma once
#include <vector>

#include "engine/scene/Event.h"
#include "game/shops/ShopPanel.h"

namespace kt {

// The gift shop: its cards are built at the first opening and kept. A press on a card proposes
// the gift as the saving jar's goal; while the jar saves toward one, the cards are dimmed.
// Parts, found by name under its object:
//   Jar   the saving jar's panel, opened and closed with the shop (optional)
class GiftShopUIPanelController : public ShopPanel {
 public:
  static constexpr const char* kJar = "Jar";

  std::vector<GameObject*> _inventoryItems;
  // Raised with the category of the card pressed.
  Event<ItemCategory> OnNewItemSelect;

  void OnBuildingOpen() override;
  // Every card dimmed (while saving) or back to full.
  void SetCardsInteractable(bool interactable);

 protected:
  void OnCreated() override;
};

}  // namespace kt
