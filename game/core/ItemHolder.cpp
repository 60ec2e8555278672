/*
 * Changes counted belongings one unit at a time; the public methods pass the holder's dictionary
 * to two static helpers that read a count and store the new one.
 */
#include "game/core/ItemHolder.h"

#include <limits>

namespace kt {

void ItemHolder::Add(ItemsDictionary& dictionary, ItemCategory itemKey) {
  const std::int32_t count = dictionary.Count(itemKey);
  // At 2147483647 the extra unit is dropped, because adding 1 would overflow a signed integer.
  if (count == std::numeric_limits<std::int32_t>::max()) return;
  dictionary.Set(itemKey, count + 1);
}

void ItemHolder::Remove(ItemsDictionary& dictionary, ItemCategory itemKey) {
  const std::int32_t count = dictionary.Count(itemKey);
  // An absent category counts as 0 and matches neither branch, so removing it does nothing.
  if (count > 1) {
    dictionary.Set(itemKey, count - 1);
  } else if (count == 1) {
    dictionary.Remove(itemKey);
  }
}

void ItemHolder::AddItem(ItemCategory itemKey, bool /*isQuestItem*/) {
  Add(itemsHolderList, itemKey);
}

void ItemHolder::RemoveItem(ItemCategory itemKey, bool /*isQuestItem*/) {
  Remove(itemsHolderList, itemKey);
}

ItemsList ItemHolder::GetItemsList() const {
  return itemsHolderList.Entries();
}

void ItemHolder::ClearData() {
  itemsHolderList.Clear();
}

const RecordSchema<ItemHolder>& ItemHolder::Schema() {
  static const auto schema =
      RecordSchema<ItemHolder>().Field("itemsHolderList", &ItemHolder::itemsHolderList);
  return schema;
}

}  // namespace kt
