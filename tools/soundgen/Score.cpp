/*
 * Reads a line of notes into steps laid end to end. Parse splits the text at spaces, then each
 * step at its slash and its pluses, and uses the running total in score.beats as the start of the
 * next step. The first bad step throws, so a caller never gets half a line.
 */
#include "tools/soundgen/Score.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "tools/soundgen/Pitch.h"

namespace kt::soundgen {
namespace {

// Empty parts are kept only when asked, so that runs of spaces separate steps but "C4+" is caught.
std::vector<std::string_view> Split(std::string_view text, char separator, bool keepEmpty) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // With <=, "C4+" yields a second, empty part at the very end, which PitchToHz then refuses.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (keepEmpty || end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

Score Score::Parse(std::string_view text) {
  Score score;
  for (const std::string_view step : Split(text, ' ', false)) {
    const auto fail = [&] {
      throw std::invalid_argument("cannot read the step \"" + std::string(step) + "\"");
    };
    const size_t slash = step.find('/');
    if (slash == std::string_view::npos) fail();
    const std::string_view length = step.substr(slash + 1);
    double beats = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), beats);
    // The end test refuses leftovers as in "C4/1x", and !(beats > 0) also catches NaN, which
    // from_chars can read.
    if (error != std::errc() || end != length.data() + length.size() || !(beats > 0) || beats > 64) fail();

    Step parsed{score.beats, beats, {}};
    const std::string_view pitches = step.substr(0, slash);
    if (pitches != "r") {
      for (const std::string_view name : Split(pitches, '+', true)) {
        const auto hz = PitchToHz(name);
        if (!hz) fail();
        parsed.hz.push_back(*hz);
      }
    }
    score.steps.push_back(std::move(parsed));
    // Rests count too: "E5/1 r/0.5 C4/2" starts its steps at 0, 1 and 1.5 and lasts 3.5 beats.
    score.beats += beats;
  }
  if (score.steps.empty()) throw std::invalid_argument("the line has no steps");
  return score;
}

}  // namespace kt::soundgen
