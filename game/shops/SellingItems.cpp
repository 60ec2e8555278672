/*
 * Turns a text of names into a list of categories. SetNames and UnknownNames share one parser, so
 * what is sold and what is reported as unknown cannot disagree.
 */
#include "game/shops/SellingItems.h"

#include <sstream>

#include "game/core/EnumTable.h"

namespace kt {

void SellingItems::SetNames(const std::string& names) {
  names_ = names;
  list_ = Parse(names, nullptr);
}

std::vector<std::string> SellingItems::UnknownNames(const std::string& names) {
  std::vector<std::string> unknown;
  Parse(names, &unknown);
  return unknown;
}

std::vector<ItemCategory> SellingItems::Parse(const std::string& names, std::vector<std::string>* unknown) {
  std::vector<ItemCategory> list;
  std::istringstream words(names);
  for (std::string word; words >> word;) {
    const auto category = ParseEnum<ItemCategory>(word);
    // The name of None parses but counts as unknown. Repeated names are kept, each giving its own
    // entry.
    if (category && *category != ItemCategory::None) {
      list.push_back(*category);
    } else if (unknown) {
      unknown->push_back(word);
    }
  }
  return list;
}

}  // namespace kt
