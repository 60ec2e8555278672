#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/progress/GoodsProgressionListener.h"
#include "game/progress/ProgressionListener.h"

namespace kt {

class GameObject;

// What the market's and the gift shop's listeners share: the shop's buttons locked by the
// counts of one level of its table, then those of the highest level reached opened and moved to
// the front of their row (each in turn to the first place, so the opened ones end up in
// reverse order). A button's child 5 is its locked marker.
class ShopProgressionListener : public ProgressionListener, public GoodsProgressionListener {
 public:
  static constexpr size_t kLockedMarker = 5;
  static constexpr size_t kFurtherMarker = 6;

  // The level reached while opening; -1 otherwise.
  int index = -1;

  void SetButtons(std::vector<GameObject*> edible, std::vector<GameObject*> goods) override;
  void DeactivateAll() override;
  void ControlCategories(int level, float fractionLevel) override;

 protected:
  struct Counts {
    float targetLevels = 0;
    int edibleItems = 0;
    int inventoryItems = 0;
  };
  // The shop's levels, in table order.
  virtual std::vector<Counts> Levels() const = 0;
  // The level whose counts DeactivateAll locks.
  virtual size_t LockLevel() const = 0;
  // Whether buttons left locked lose their further marker (child 6).
  virtual bool HidesFurtherMarkers() const = 0;

  std::vector<Ref<GameObject>> _edibleItems;
  std::vector<Ref<GameObject>> _inventoryItems;
};

}  // namespace kt
