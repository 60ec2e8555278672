#pragma once
#include <optional>
#include <string_view>

namespace kt::soundgen {

// Equal-tempered frequency (A4 = 440 Hz) of a note name such as "C5", "F#4" or "Bb3"; nullopt for
// anything else.
std::optional<double> PitchToHz(std::string_view name);

}  // namespace kt::soundgen
