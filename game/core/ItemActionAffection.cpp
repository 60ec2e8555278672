/*
 * Ties an item effect's two fields to their JSON keys; the bar goes by its enumerator name, and
 * Item's schema reads lists of these records.
 */
#include "game/core/ItemActionAffection.h"

namespace kt {

const RecordSchema<ItemActionAffection>& ItemActionAffection::Schema() {
  static const auto schema = RecordSchema<ItemActionAffection>()
                                 .Field("ActionsCategories", &ItemActionAffection::ActionsCategories,
                                        EnumNameCodec<kt::ActionsCategories>{})
                                 .Field("affectionPersantage", &ItemActionAffection::affectionPersantage);
  return schema;
}

}  // namespace kt
