#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ItemCategory.h"

namespace kt {

// The goods a building sells, in the order its shop shows them. Authored as the categories'
// names separated by spaces; a name that is no category is left out with a warning.
class SellingItems : public Component {
 public:
  void SetNames(const std::string& names);
  const std::string& Names() const { return names_; }
  const std::vector<ItemCategory>& SellingItemsList() const { return list_; }

 private:
  std::string names_;
  std::vector<ItemCategory> list_;
};

}  // namespace kt
