/*
 * Keeps ordinary and quest items in two dictionaries, with the isQuestItem flag choosing which one
 * a change reaches. Removing with the wrong flag therefore never touches the other dictionary.
 */
#include "game/core/Inventory.h"

namespace kt {

void Inventory::AddItem(ItemCategory itemKey, bool isQuestItem) {
  Add(isQuestItem ? QuestItems : InventoryItems, itemKey);
}

void Inventory::RemoveItem(ItemCategory itemKey, bool isQuestItem) {
  Remove(isQuestItem ? QuestItems : InventoryItems, itemKey);
}

ItemsList Inventory::GetItemsList() const {
  ItemsList entries;
  // Both sizes are reserved together, as the two lists are joined without merging.
  entries.reserve(InventoryItems.Size() + QuestItems.Size());
  InventoryItems.AppendEntriesTo(entries);
  QuestItems.AppendEntriesTo(entries);
  return entries;
}

void Inventory::ClearData() {
  // The inherited list is cleared as well because the schema below includes it.
  itemsHolderList.Clear();
  InventoryItems.Clear();
  QuestItems.Clear();
}

const RecordSchema<Inventory>& Inventory::Schema() {
  static const auto schema = RecordSchema<Inventory>()
                                 .Field("itemsHolderList", &Inventory::itemsHolderList)
                                 .Field("InventoryItems", &Inventory::InventoryItems)
                                 .Field("QuestItems", &Inventory::QuestItems);
  return schema;
}

}  // namespace kt
