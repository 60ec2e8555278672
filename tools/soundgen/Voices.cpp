/*
 * Synthesises struck, held and noisy sounds frame by frame. Each Add converts its times to frames,
 * runs oscillators or a filter whose state carries over from one frame to the next, shapes the
 * result with an envelope and adds it to the buffer. Overlapping sounds therefore sum, and in a
 * loop buffer their tails wrap to the start.
 */
#include "tools/soundgen/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kt::soundgen::voices {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = SampleBuffer::kRate;

// 0 to 1 along a half cosine: a ramp without corners.
double Ease(double x) {
  return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

double Shape(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Triangle:
      // asin undoes the sine only within a quarter turn either way, which folds the phase into
      // straight ramps up to pi/2; the factor brings them to 1.
      return std::asin(std::sin(phase)) * (2 / std::numbers::pi);
    case Wave::Warm:
      // 1.33 is the sum of the three levels, so the result stays within -1 to 1.
      return (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)) / 1.33;
  }
  return 0;
}

}  // namespace

void Add(SampleBuffer& out, double at, const Strike& strike) {
  // After 4.5 times ring, a partial of ratio 1 is down to exp(-4.5), about 1%.
  const double seconds = strike.ring * 4.5;
  const long start = SampleBuffer::Frame(at);
  const long frames = SampleBuffer::Frame(seconds);
  // Taking the higher end of the glide keeps a partial in or out for the whole sound, so none
  // switches off midway with a click.
  const double topHz = std::max(strike.hz, strike.glideToHz);
  std::vector<double> phases(strike.partials.size(), 0.0);
  for (long i = 0; i < frames; ++i) {
    const double t = i / kRate;
    double hz = strike.hz;
    if (strike.glideToHz > 0 && strike.glideSeconds > 0) {
      // Glides by equal ratios, as pitch is heard: from 400 to 800 Hz, halfway is about 566 Hz.
      // The min holds the final pitch afterwards.
      hz *= std::pow(strike.glideToHz / strike.hz, std::min(t / strike.glideSeconds, 1.0));
    }
    double sample = 0;
    for (size_t k = 0; k < strike.partials.size(); ++k) {
      const Partial& p = strike.partials[k];
      if (p.ratio * topHz > kHighestHz) continue;
      // Adding up the phase keeps the wave continuous while hz changes.
      phases[k] += kTwoPi * hz * p.ratio / kRate;
      // The square root makes a partial of ratio 4 die twice as fast as the fundamental.
      sample += p.level * std::sin(phases[k]) * std::exp(-t * std::sqrt(p.ratio) / strike.ring);
    }
    // Rises over 4 ms and falls over the last 30%: with ring 0.5 the sound lasts 2.25 s and fades
    // from 1.575 s on.
    const double envelope = Ease(t / 0.004) * Ease((seconds - t) / (seconds * 0.3));
    out.Add(start + i, static_cast<float>(strike.gain * envelope * sample));
  }
}

void Add(SampleBuffer& out, double at, const Tone& tone) {
  const double seconds = tone.seconds + tone.release;
  const long start = SampleBuffer::Frame(at);
  const long frames = SampleBuffer::Frame(seconds);
  const double detune = std::pow(2.0, tone.detuneCents / 1200);
  const double voices = tone.detuneCents != 0 ? 2 : 1;
  double phase = 0, detuned = 0;
  for (long i = 0; i < frames; ++i) {
    const double t = i / kRate;
    phase += kTwoPi * tone.hz / kRate;
    detuned += kTwoPi * tone.hz * detune / kRate;
    double sample = Shape(tone.wave, phase);
    if (voices > 1) sample = (sample + Shape(tone.wave, detuned)) / voices;
    // Ease gives 0 for negative input, so the release factor stays 1 until tone.seconds has
    // passed.
    const double envelope = Ease(t / tone.attack) * (1 - Ease((t - tone.seconds) / tone.release));
    out.Add(start + i, static_cast<float>(tone.gain * envelope * sample));
  }
}

void Add(SampleBuffer& out, double at, const Noise& noise) {
  const long start = SampleBuffer::Frame(at);
  const long frames = SampleBuffer::Frame(noise.seconds);
  // Xorshift never leaves zero, so a zero seed becomes 1. The same seed repeats the same noise.
  uint32_t state = noise.seed ? noise.seed : 1;
  double low = 0, band = 0;
  const double damping = 1 / noise.resonance;
  for (long i = 0; i < frames; ++i) {
    const double t = i / kRate;
    const double along = t / noise.seconds;
    const double hz = std::min(noise.fromHz * std::pow(noise.toHz / noise.fromHz, along), 6000.0);
    // Chamberlin state-variable filter, stable well below a sixth of the rate.
    const double f = 2 * std::sin(std::numbers::pi * hz / kRate);
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = state / 2147483648.0 - 1;
    // The order matters: low takes the band of the previous frame, high the new low, and band the
    // new high.
    low += f * band;
    const double high = white - low - damping * band;
    band += f * high;
    const double swell = std::sin(std::numbers::pi * along);
    const double wobble = noise.wobbleHz > 0 ? 0.65 + 0.35 * std::sin(kTwoPi * noise.wobbleHz * t) : 1;
    out.Add(start + i, static_cast<float>(noise.gain * swell * swell * wobble * band));
  }
}

}  // namespace kt::soundgen::voices
