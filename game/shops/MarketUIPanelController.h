#pragma once
#include <vector>

#include "game/shops/ShopPanel.h"

namespace kt {

// The market: its cards are built afresh at every opening, food on one shelf and the other goods
// on the other, and a press buys (see MarketItemButton).
class MarketUIPanelController : public ShopPanel {
 public:
  std::vector<GameObject*> _edibleItems;
  std::vector<GameObject*> _inventoryItems;

  void OnBuildingOpen() override;
};

}  // namespace kt
