#pragma once
#include "game/core/ItemHolder.h"

namespace kt {

// The player's own items and the shelf: ordinary items and quest items apart. The inherited
// itemsHolderList is stored and emptied but otherwise unused.
class Inventory : public ItemHolder {
 public:
  void AddItem(ItemCategory itemKey, bool isQuestItem) override;
  void RemoveItem(ItemCategory itemKey, bool isQuestItem) override;
  // The ordinary items in order, then the quest items in order (a category may appear twice).
  ItemsList GetItemsList() const override;
  void ClearData() override;
  // Quest items last one day.
  void ResetQuestItems() { QuestItems.Clear(); }

  const ItemsDictionary& GetInventoryItems() const { return InventoryItems; }
  const ItemsDictionary& GetQuestItems() const { return QuestItems; }

  static const RecordSchema<Inventory>& Schema();
  friend bool operator==(const Inventory& a, const Inventory& b) {
    return a.itemsHolderList == b.itemsHolderList && a.InventoryItems == b.InventoryItems &&
           a.QuestItems == b.QuestItems;
  }

 private:
  ItemsDictionary InventoryItems;
  ItemsDictionary QuestItems;
};

}  // namespace kt
