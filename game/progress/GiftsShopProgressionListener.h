#pragma once
#include <vector>

#include "game/progress/ProgressionTables.h"
#include "game/progress/ShopProgressionListener.h"

namespace kt {

// On the gift shop's panel: its gifts (the goods list) by the gift shop table.
class GiftsShopProgressionListener : public ShopProgressionListener {
 protected:
  std::vector<Counts> Levels() const override {
    std::vector<Counts> levels;
    for (const LevelGiftsElements& e : Tables().giftShop)
      levels.push_back({e.targetLevels, 0, e.inventoryItems});
    return levels;
  }
  size_t LockLevel() const override { return ProgressionTables::kGiftLockLevel; }
  bool HidesFurtherMarkers() const override { return false; }
};

}  // namespace kt
