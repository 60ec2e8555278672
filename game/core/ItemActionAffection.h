#pragma once
#include "game/core/ActionsCategories.h"
#include "game/core/RecordSchema.h"

namespace kt {

// An item's effect on one wellbeing bar when it is donated or put in the gallery.
struct ItemActionAffection {
  kt::ActionsCategories ActionsCategories = kt::ActionsCategories::Empty;
  float affectionPersantage = 0;  // percentage points; may be negative

  static const RecordSchema<ItemActionAffection>& Schema();
  friend bool operator==(const ItemActionAffection&, const ItemActionAffection&) = default;
};

}  // namespace kt
