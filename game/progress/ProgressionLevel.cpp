/*
 * Decides which day.fraction levels a day and time have reached, and turns their count into an
 * index.
 */
#include "game/progress/ProgressionLevel.h"

#include <algorithm>
#include <cmath>

namespace kt {

bool ProgressionLevel::Reached(float level, int day, float fraction) {
  const double whole = std::trunc(static_cast<double>(level));
  // Rounded half to even, in hundredths.
  const double part = std::nearbyint((static_cast<double>(level) - whole) * 100) / 100;
  // The test is strict: level 3 is not reached on day 3 at fraction 0, but is at 0.01.
  return day > whole || (day >= whole && fraction > part);
}

int ProgressionLevel::ReachedCount(const std::vector<float>& levels, int day, float fraction) {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                        [&](float level) { return Reached(level, day, fraction); }));
}

int ProgressionLevel::Selected(const std::vector<float>& levels, int day, float fraction) {
  if (levels.empty()) return -1;
  // With levels 1, 3.5 and 6 on day 4, two are reached and the index is 1.
  return std::clamp(ReachedCount(levels, day, fraction) - 1, 0, static_cast<int>(levels.size()) - 1);
}

}  // namespace kt
