#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ItemCategory.h"

namespace kt {

// The goods a building sells, in the order its shop shows them. Authored as the categories'
// names separated by spaces; a name that is no category is left out (its layout's reader warns,
// naming the file).
class SellingItems : public Component {
 public:
  void SetNames(const std::string& names);
  const std::string& Names() const { return names_; }
  const std::vector<ItemCategory>& SellingItemsList() const { return list_; }

  // The words of names that are no item category.
  static std::vector<std::string> UnknownNames(const std::string& names);

 private:
  static std::vector<ItemCategory> Parse(const std::string& names, std::vector<std::string>* unknown);

  std::string names_;
  std::vector<ItemCategory> list_;
};

}  // namespace kt
