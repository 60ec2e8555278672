#pragma once
#include <string_view>
#include <vector>

namespace kt::soundgen {

// A line of music written as space-separated steps "PITCHES/BEATS": "E5/1 r/0.5 C4+E4+G4/4"
// (pitches joined by '+', "r" for a rest, the length in beats).
struct Score {
  struct Step {
    double beat = 0;  // where it starts
    double beats = 0;
    std::vector<double> hz;  // empty for a rest
  };
  std::vector<Step> steps;
  double beats = 0;  // the whole line

  // Throws std::invalid_argument naming the step that cannot be read.
  static Score Parse(std::string_view text);
};

}  // namespace kt::soundgen
