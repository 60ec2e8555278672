/*
 * Ties the three star counts to field names in a schema that is built on the first call and shared
 * by every later one.
 */
#include "game/core/ActionStars.h"

namespace kt {

const RecordSchema<ActionStars>& ActionStars::Schema() {
  static const auto schema = RecordSchema<ActionStars>()
                                 .Field("joyStar", &ActionStars::joyStar)
                                 .Field("commEngagementStar", &ActionStars::commEngagementStar)
                                 .Field("finantialAwarenessStar", &ActionStars::finantialAwarenessStar);
  return schema;
}

}  // namespace kt
