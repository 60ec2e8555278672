#pragma once
#include <memory>

#include "game/core/StoryEventType.h"
#include "game/shops/ItemButton.h"

namespace kt {

// A market card: its number is the price, a press buys the item, and after any purchase it
// checks again whether the coins still reach its price.
class MarketItemButton : public ItemButton {
 public:
  void InitItem(ItemCategory key, std::int32_t count) override;
  void OnButtonClick() override;
  void OnItemBought(StoryEventType eventType, ItemCategory category);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<MarketItemButton>(); }

 private:
  Subscription bought_;
};

}  // namespace kt
