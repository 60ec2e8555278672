#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/SampleBuffer.h"

namespace kt::soundgen {

// The few sound shapes every recipe is built from. Each starts and ends at zero with a soft
// envelope, and partials above kHighestHz are left out so nothing is shrill.
namespace voices {

constexpr double kHighestHz = 8000;

struct Partial {
  double ratio;  // of the fundamental
  double level;
};

// A struck sound that rings away: a bell, a chime, a music box, a coin, a pop. Higher partials
// die faster. The pitch can glide to `glideToHz` over `glideSeconds`.
struct Strike {
  double hz = 440;
  double gain = 1;
  double ring = 0.5;  // seconds for the sound to fall by about 9 dB
  std::vector<Partial> partials = {{1, 1}};
  double glideToHz = 0;
  double glideSeconds = 0;
};
void Add(SampleBuffer& out, double at, const Strike& strike);

enum class Wave { Sine, Triangle, Warm };

// A held note that swells in and fades out: pads, bass, gentle tones.
struct Tone {
  double hz = 440;
  double gain = 1;
  double seconds = 0.5;  // held, before the release
  double attack = 0.02;
  double release = 0.1;
  Wave wave = Wave::Sine;
  double detuneCents = 0;  // a second, slightly detuned voice for warmth
};
void Add(SampleBuffer& out, double at, const Tone& tone);

// Band-passed noise that swells and fades: whooshes, whirrs, the scratch of a tick. The band's
// centre glides from `fromHz` to `toHz`; `wobbleHz` adds a gentle pulsing.
struct Noise {
  double seconds = 0.5;
  double fromHz = 400;
  double toHz = 1200;
  double gain = 1;
  double resonance = 2;
  double wobbleHz = 0;
  uint32_t seed = 1;
};
void Add(SampleBuffer& out, double at, const Noise& noise);

}  // namespace voices
}  // namespace kt::soundgen
