#pragma once
#include "game/progress/ProgressionListener.h"

namespace kt {

// On the charity panel: the record's goal for a target, that of the highest level of the
// charity table reached, or the table's first target before any is.
class DonationProgressionListener : public ProgressionListener {
 public:
  void ControlCategories(int level, float fractionLevel) override;
};

}  // namespace kt
