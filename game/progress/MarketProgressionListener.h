#pragma once
#include <vector>

#include "game/progress/ProgressionTables.h"
#include "game/progress/ShopProgressionListener.h"

namespace kt {

// On the market's panel: its food and other goods by the market table; the buttons left locked
// lose their further marker.
class MarketProgressionListener : public ShopProgressionListener {
 protected:
  std::vector<Counts> Levels() const override {
    std::vector<Counts> levels;
    for (const LevelInventoryElements& e : Tables().market)
      levels.push_back({e.targetLevels, e.edibleItems, e.inventoryItems});
    return levels;
  }
  size_t LockLevel() const override { return ProgressionTables::kMarketLockLevel; }
  bool HidesFurtherMarkers() const override { return true; }
};

}  // namespace kt
