#pragma once
#include "game/progress/ProgressionListener.h"

namespace kt {

// On the recycling game: by the highest level of the recycling table reached, how many of the
// garbage templates pop up (all of them before any level is) and how many bins show. A bin is
// always shown for every kind of garbage that can pop up, so every piece collected can be sorted.
class RecyclingProgressionListener : public ProgressionListener {
 public:
  void ControlCategories(int level, float fractionLevel) override;
};

}  // namespace kt
