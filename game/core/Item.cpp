/*
 * Ties the fields of a catalogue entry to their JSON keys, so that ItemList can read whole items
 * through one shared description.
 */
#include "game/core/Item.h"

namespace kt {

const RecordSchema<Item>& Item::Schema() {
  // Built on the first call and then reused, so callers may hold the reference. The effects list
  // and the category name their codecs explicitly, which is how the category comes to be written
  // by name.
  static const auto schema =
      RecordSchema<Item>()
          .Field("assetName", &Item::assetName)
          .Field("itemName", &Item::itemName)
          .Field("itemArabicName", &Item::itemArabicName)
          .Field("itemIcon", &Item::itemIcon)
          .Field("itemCost", &Item::itemCost)
          .Field("actionType", &Item::actionType, NestedListCodec<ItemActionAffection>{})
          .Field("actionStars", &Item::actionStars)
          .Field("consumeHealthReward", &Item::consumeHealthReward)
          .Field("donateHealthReward", &Item::donateHealthReward)
          .Field("galleryHealthReward", &Item::galleryHealthReward)
          .Field("itemCategory", &Item::itemCategory, EnumNameCodec<ItemCategory>{})
          .Field("isConsumable", &Item::isConsumable)
          .Field("isDonatable", &Item::isDonatable)
          .Field("hasMinigame", &Item::hasMinigame)
          .Field("miniGame", &Item::miniGame);
  return schema;
}

}  // namespace kt
