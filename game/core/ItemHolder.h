#pragma once
#include "game/core/ItemsDictionary.h"
#include "game/core/RecordSchema.h"

namespace kt {

// Counted belongings of one kind, kept inside the player record. A count is always at least 1:
// a category whose count would fall to 0 is removed.
class ItemHolder {
 public:
  virtual ~ItemHolder() = default;

  // isQuestItem is ignored here; the inventory keeps quest items apart.
  virtual void AddItem(ItemCategory itemKey, bool isQuestItem);
  virtual void RemoveItem(ItemCategory itemKey, bool isQuestItem);
  // A copy of the entries, in order.
  virtual ItemsList GetItemsList() const;
  virtual void ClearData();

  const ItemsDictionary& ItemsHolderList() const { return itemsHolderList; }

  static const RecordSchema<ItemHolder>& Schema();
  friend bool operator==(const ItemHolder& a, const ItemHolder& b) {
    return a.itemsHolderList == b.itemsHolderList;
  }

 protected:
  static void Add(ItemsDictionary& dictionary, ItemCategory itemKey);
  static void Remove(ItemsDictionary& dictionary, ItemCategory itemKey);

  ItemsDictionary itemsHolderList;
};

}  // namespace kt
