/*
 * Changes the saving goal held in the player record and lists the fields that are stored with it.
 * The functions touch only the value itself, so a change reaches the disk when the record holding
 * it is saved.
 */
#include "game/core/SavingInfo.h"

#include "game/core/ItemList.h"

namespace kt {

// The amount saved, the flags and the paid fifths carry over; ResetSaving is what clears them.
void SavingInfo::ChangeItem(kt::ItemCategory category, float target) {
  ItemCategory = category;
  TargetSavingAmount = target;
}

std::string SavingInfo::GetItemIcon(const ItemList& itemList) const {
  const Item* item = itemList.GetItemData(ItemCategory);
  return item ? item->itemIcon : std::string();
}

void SavingInfo::ResetSaving() {
  isCurrentlySaving = false;
  isTargetMidReward = false;
  // The qualifier is needed because the member ItemCategory hides the enumeration of the same
  // name.
  ItemCategory = kt::ItemCategory::None;
  CurrentSavingAmount = 0;
  isTargetFirstTimeReward = false;
  rewardedFifths = 0;
}

const RecordSchema<SavingInfo>& SavingInfo::Schema() {
  // Built once, on the first call. The strings are the keys in the file: after a rename, the value
  // under the old key is ignored.
  static const auto schema = RecordSchema<SavingInfo>()
                                 .Field("ItemCategory", &SavingInfo::ItemCategory)
                                 .Field("CurrentSavingAmount", &SavingInfo::CurrentSavingAmount)
                                 .Field("TargetSavingAmount", &SavingInfo::TargetSavingAmount)
                                 .Field("isCurrentlySaving", &SavingInfo::isCurrentlySaving)
                                 .Field("isTargetMidReward", &SavingInfo::isTargetMidReward)
                                 .Field("isTargetFirstTimeReward", &SavingInfo::isTargetFirstTimeReward)
                                 .Field("rewardedFifths", &SavingInfo::rewardedFifths);
  return schema;
}

}  // namespace kt
