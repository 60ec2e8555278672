#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Item.h"
#include "game/core/ItemCategory.h"
#include "game/core/RecordSchema.h"

namespace kt {

// The item catalogue: one authored item per category.
class ItemList {
 public:
  ItemList() = default;
  explicit ItemList(std::vector<Item> items) : _itemsList(std::move(items)) {}

  // The first item of the category, or null.
  const Item* GetItemData(ItemCategory type) const;
  const std::vector<Item>& ItemsList() const { return _itemsList; }

  // Reads an authored catalogue (content/items.json) and checks it whole: every category exactly
  // once, known names, the right types, a mini-game named exactly when one is carried. Returns
  // the errors, each naming the file and the key; the catalogue is replaced only when there are
  // none.
  std::optional<std::string> Load(const std::string& path);
  std::optional<std::string> Parse(std::string_view text, const std::string& source);

  static const RecordSchema<ItemList>& Schema();

 private:
  std::vector<Item> _itemsList;
};

}  // namespace kt
