#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ActionStars.h"
#include "game/core/ItemActionAffection.h"
#include "game/core/ItemCategory.h"
#include "game/core/RecordSchema.h"

namespace kt {

// The authored description of one category of goods.
struct Item {
  // The catalogue entry's own name, which the journal line of a purchase made through a
  // mini-game quotes (the other lines use itemName).
  std::string assetName;
  std::string itemName;
  std::string itemArabicName;
  std::string itemIcon;  // picture, relative to the art folder
  std::int32_t itemCost = 0;
  std::vector<ItemActionAffection> actionType;
  kt::ActionStars actionStars;
  std::int32_t consumeHealthReward = 0;
  std::int32_t donateHealthReward = 0;
  std::int32_t galleryHealthReward = 0;
  ItemCategory itemCategory = ItemCategory::None;
  bool isConsumable = false;
  bool isDonatable = false;
  bool hasMinigame = false;
  std::string miniGame;  // the mini-game template buying it plays; "" without one

  // The authored form: enumerations by name.
  static const RecordSchema<Item>& Schema();
};

}  // namespace kt
