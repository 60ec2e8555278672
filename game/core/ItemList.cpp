/*
 * Loads the item catalogue and finds items by category. Load hands the file's text to Parse, which
 * decodes it into a separate list and then checks categories and mini-game names across the items.
 * The stored list is replaced only after those checks pass, and that replacement invalidates
 * pointers GetItemData gave out earlier.
 */
#include "game/core/ItemList.h"

#include <array>

#include "engine/platform/FileSystem.h"

namespace kt {

const Item* ItemList::GetItemData(ItemCategory type) const {
  for (const Item& item : _itemsList) {
    if (item.itemCategory == type) return &item;
  }
  return nullptr;
}

const RecordSchema<ItemList>& ItemList::Schema() {
  static const auto schema =
      RecordSchema<ItemList>().Field("_itemsList", &ItemList::_itemsList, NestedListCodec<Item>{});
  return schema;
}

std::optional<std::string> ItemList::Load(const std::string& path) {
  const auto text = FileSystem::ReadAll(path);
  if (!text) return path + ": cannot be read";
  return Parse(*text, path);
}

std::optional<std::string> ItemList::Parse(std::string_view text, const std::string& source) {
  ParsedJson parsed;
  try {
    parsed = ParsedJson::parse(text);
  } catch (const ParsedJson::exception& error) {
    return source + ": not valid JSON: " + error.what();
  }
  if (!parsed.is_object()) return source + ": expected an object with the key \"_itemsList\"";

  JsonReadContext context(source, JsonReadContext::Mode::Strict);
  ItemList read;
  Schema().Read(read, parsed, context);
  // Stops before the checks below, since a field that failed to read still holds its default and
  // would produce misleading follow-up errors.
  if (context.Failed()) return context.ErrorText();

  std::vector<std::string> errors;
  // Indexed by category number. The range check comes before each access in the loop, so None,
  // which is -1, never becomes an index.
  std::array<bool, kItemCategoryCount> seen{};
  for (size_t i = 0; i < read._itemsList.size(); ++i) {
    const Item& item = read._itemsList[i];
    const std::string where = source + ": key \"_itemsList[" + std::to_string(i) + "].";
    const auto index = static_cast<int>(item.itemCategory);
    if (index < 0 || index >= kItemCategoryCount) {
      errors.push_back(where + "itemCategory\": must name one of the item categories, not None");
    } else if (seen[static_cast<size_t>(index)]) {
      errors.push_back(where + "itemCategory\": " + std::string(EnumName(item.itemCategory)) +
                       " has an item already");
    } else {
      seen[static_cast<size_t>(index)] = true;
    }
    // Equality means a mismatch: true with an empty name, or false with a name given.
    if (item.hasMinigame == item.miniGame.empty()) {
      errors.push_back(where + "miniGame\": an item names a mini-game exactly when hasMinigame is true");
    }
  }
  // Together with the duplicate check this means that an accepted catalogue holds exactly 18
  // items.
  for (int index = 0; index < kItemCategoryCount; ++index) {
    if (!seen[static_cast<size_t>(index)]) {
      errors.push_back(source + ": key \"_itemsList\": no item has the category " +
                       std::string(EnumName(static_cast<ItemCategory>(index))));
    }
  }
  if (!errors.empty()) {
    std::string text;
    for (const auto& error : errors) text += (text.empty() ? "" : "\n") + error;
    return text;
  }
  _itemsList = std::move(read._itemsList);
  return std::nullopt;
}

}  // namespace kt
