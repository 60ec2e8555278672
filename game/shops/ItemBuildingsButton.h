#pragma once
#include <memory>

#include "game/shops/ItemButton.h"

namespace kt {

// A card that shows an item with an amount of money ("EGP 5"); pressing it does nothing.
class ItemBuildingsButton : public ItemButton {
 public:
  void InitItem(ItemCategory key, std::int32_t count) override;
  void OnButtonClick() override {}

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemBuildingsButton>(); }
};

}  // namespace kt
