#pragma once
#include <memory>

#include "game/shops/ItemButton.h"

namespace kt {

// A gift shop card: its number is the price, and a press proposes the gift as the saving jar's
// goal, through the gift shop panel it sits in.
class GiftShopItemButton : public ItemButton {
 public:
  GiftShopItemButton() { coversShortCoins = false; }

  void InitItem(ItemCategory key, std::int32_t count) override;
  void OnButtonClick() override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<GiftShopItemButton>(); }
};

}  // namespace kt
