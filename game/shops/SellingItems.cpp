#include "game/shops/SellingItems.h"

#include <sstream>

#include "engine/platform/Log.h"
#include "game/core/EnumTable.h"

namespace kt {

void SellingItems::SetNames(const std::string& names) {
  names_ = names;
  list_.clear();
  std::istringstream words(names);
  for (std::string word; words >> word;) {
    const auto category = ParseEnum<ItemCategory>(word);
    if (category && *category != ItemCategory::None) {
      list_.push_back(*category);
    } else {
      Log::Warning("selling items: \"" + word + "\" is no item category; it is not sold");
    }
  }
}

}  // namespace kt
