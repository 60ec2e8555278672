#pragma once
#include <cstdint>
#include <string>

#include "game/core/ItemCategory.h"
#include "game/core/RecordSchema.h"

namespace kt {

class ItemList;

// The saving jar's state, kept inside the player record so that a saving goal survives restarts.
// A plain value: the jar panel works on its own copy and hands it back to the record.
struct SavingInfo {
  kt::ItemCategory ItemCategory = kt::ItemCategory::None;
  float CurrentSavingAmount = 0;
  float TargetSavingAmount = 0;
  bool isCurrentlySaving = false;
  bool isTargetMidReward = false;
  bool isTargetFirstTimeReward = false;
  // How many fifths of this goal have paid their half star, so that each pays once per goal
  // whatever is taken out, put back, restarted or reopened.
  std::int32_t rewardedFifths = 0;

  void ChangeItem(kt::ItemCategory category, float target);
  void SetCurrentlySaving(bool saving) { isCurrentlySaving = saving; }
  void UpdateSavingAmount(float amount) { CurrentSavingAmount += amount; }
  // The catalogue picture of the goal; "" when the catalogue has no such item.
  std::string GetItemIcon(const ItemList& itemList) const;
  // Starts over without a goal and with no fifth paid; the target amount stays.
  void ResetSaving();

  static const RecordSchema<SavingInfo>& Schema();
  friend bool operator==(const SavingInfo&, const SavingInfo&) = default;
};

}  // namespace kt
