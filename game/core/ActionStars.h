#pragma once
#include "game/core/RecordSchema.h"

namespace kt {

// Stars awarded in each value; 0 means none.
struct ActionStars {
  float joyStar = 0;
  float commEngagementStar = 0;
  float finantialAwarenessStar = 0;

  static const RecordSchema<ActionStars>& Schema();
  friend bool operator==(const ActionStars&, const ActionStars&) = default;
};

}  // namespace kt
