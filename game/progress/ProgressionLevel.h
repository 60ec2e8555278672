#pragma once
#include <vector>

namespace kt {

// Levels are day.fraction numbers: 3.5 is day 3 from the middle of the day on.
class ProgressionLevel {
 public:
  // Whether the level counts on that day at that fraction of it (0..1). The fraction part is
  // taken to two decimals, so 3.5 counts on day 3 only once the fraction passes 0.50.
  static bool Reached(float level, int day, float fraction);
  // The highest of ascending levels reached, as an index: the reached entries less one, kept
  // within the list, so the first entry applies from the start; -1 for an empty list.
  static int Selected(const std::vector<float>& levels, int day, float fraction);
  // How many of the levels are reached.
  static int ReachedCount(const std::vector<float>& levels, int day, float fraction);
};

}  // namespace kt
