/*
 * Turns a sound entry into samples by rendering its layers and mixing them. RenderEffect looks up
 * each layer's recipe by name; the recipe reads its own settings from the layer, with defaults and
 * ranges, and adds strikes, tones or noise to an empty buffer. That buffer is mixed in at the
 * layer's start time, and the sum is then cut to length and scaled to the wanted peak.
 */
#include "tools/soundgen/EffectRecipes.h"

#include <functional>
#include <map>

#include "tools/soundgen/Voices.h"

namespace kt::soundgen {
namespace {

using voices::Partial;
using Recipe = std::function<void(Params&, SampleBuffer&, double gain)>;

const std::vector<Partial> kBell = {{1, 1}, {2, 0.3}, {3, 0.12}, {4.2, 0.05}};
const std::vector<Partial> kGlass = {{1, 1}, {2, 0.2}};
const std::vector<Partial> kCoin = {{1, 1}, {2.76, 0.45}, {5.4, 0.2}};
const std::vector<Partial> kWood = {{1, 1}, {2.3, 0.3}};

void Struck(Params& p, SampleBuffer& out, double gain, const std::vector<Partial>& partials, double step,
            double ring) {
  // The step and ring passed in are the recipe's defaults, which the entry may override within the
  // ranges.
  step = p.Number("step", step, 0.01, 1);
  ring = p.Number("ring", ring, 0.01, 3);
  const auto notes = p.Pitches("notes");
  for (size_t i = 0; i < notes.size(); ++i) {
    // Notes start one step apart but ring on: with the chime's 0.12 s step and 0.5 s ring, the
    // third starts at 0.24 s over the first two.
    voices::Add(out, i * step,
                voices::Strike{.hz = notes[i], .gain = gain, .ring = ring, .partials = partials});
  }
}

void Sparkle(Params& p, SampleBuffer& out, double gain) {
  const double step = p.Number("step", 0.06, 0.01, 1);
  const double ring = p.Number("ring", 0.3, 0.01, 3);
  const auto notes = p.Pitches("notes");
  for (size_t i = 0; i < notes.size(); ++i) {
    voices::Strike note{.hz = notes[i], .gain = gain, .ring = ring, .partials = kGlass};
    voices::Add(out, i * step, note);
    // A quieter echo an octave up is the glitter.
    note.hz *= 2;
    // With the default ring, an 880 Hz note is echoed at 1760 Hz, 25 ms later, with 0.35 of its
    // gain and a ring of 0.21 s.
    note.gain *= 0.35;
    note.ring *= 0.7;
    voices::Add(out, i * step + 0.025, note);
  }
}

void Pop(Params& p, SampleBuffer& out, double gain) {
  const double seconds = p.Number("seconds", 0.12, 0.02, 1);
  const double from = p.Pitch("from");
  // Without "to" the glide ends where it starts, so the pitch stays level. At the default 0.12 s
  // the ring is 0.04 s and the glide takes 0.072 s.
  const double to = p.Has("to") ? p.Pitch("to") : from;
  voices::Add(out, 0,
              voices::Strike{.hz = from,
                             .gain = gain,
                             .ring = seconds / 3,
                             .partials = {{1, 1}, {2, 0.15}},
                             .glideToHz = to,
                             .glideSeconds = seconds * 0.6});
}

void Tone(Params& p, SampleBuffer& out, double gain) {
  static const std::map<std::string, voices::Wave> kWaves = {
      {"sine", voices::Wave::Sine}, {"triangle", voices::Wave::Triangle}, {"warm", voices::Wave::Warm}};
  const double step = p.Number("step", 0.2, 0.02, 2);
  const double hold = p.Number("hold", 0.8, 0.1, 1);
  const double attack = p.Number("attack", 0.01, 0.002, 0.5);
  const double release = p.Number("release", 0.12, 0.005, 1);
  const std::string wave = p.Text("wave", "sine");
  // Checked before the loop, so that a wrong name gives this message and not the bare exception of
  // at().
  if (!kWaves.count(wave)) p.Fail("unknown wave \"" + wave + "\" (sine, triangle or warm)");
  const auto notes = p.Pitches("notes");
  for (size_t i = 0; i < notes.size(); ++i) {
    voices::Add(out, i * step,
                voices::Tone{.hz = notes[i],
                             .gain = gain,
                             .seconds = step * hold,
                             .attack = attack,
                             .release = release,
                             .wave = kWaves.at(wave)});
  }
}

void Whoosh(Params& p, SampleBuffer& out, double gain) {
  voices::Noise noise{.seconds = p.Number("seconds", 0.5, 0.05, 5),
                      .fromHz = p.Number("from", 300, 80, 6000),
                      .toHz = p.Number("to", 1500, 80, 6000),
                      .gain = gain,
                      .resonance = p.Number("resonance", 1.5, 0.5, 10),
                      .wobbleHz = p.Number("wobble", 0, 0, 30),
                      .seed = static_cast<uint32_t>(p.Number("seed", 1, 1, 1e9))};
  voices::Add(out, 0, noise);
}

void Tick(Params& p, SampleBuffer& out, double gain) {
  // The cast drops a fraction, so a count of 2.9 gives 2 ticks.
  const int count = static_cast<int>(p.Number("count", 2, 1, 16));
  const double interval = p.Number("interval", 0.5, 0.05, 2);
  const double tick = p.Has("note") ? p.Pitch("note") : 784;
  // The second sound defaults to three quarters of the first: 784 Hz gives 588 Hz.
  const double tock = p.Has("other") ? p.Pitch("other") : tick * 0.75;
  for (int i = 0; i < count; ++i) {
    const double at = i * interval;
    // Even beats tick and odd ones tock. A short noise burst joins each strike, seeded by its beat
    // number so that the seeds differ within a clip yet are the same on each run.
    voices::Add(out, at,
                voices::Strike{.hz = i % 2 ? tock : tick, .gain = gain, .ring = 0.012, .partials = kWood});
    voices::Add(out, at,
                voices::Noise{.seconds = 0.012,
                              .fromHz = 2500,
                              .toHz = 1500,
                              .gain = gain * 0.6,
                              .seed = static_cast<uint32_t>(i + 1)});
  }
}

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"chime", [](Params& p, SampleBuffer& out, double g) { Struck(p, out, g, kBell, 0.12, 0.5); }},
      {"clink", [](Params& p, SampleBuffer& out, double g) { Struck(p, out, g, kCoin, 0.07, 0.15); }},
      {"sparkle", Sparkle},
      {"pop", Pop},
      {"tone", Tone},
      {"whoosh", Whoosh},
      {"tick", Tick},
  };
  return recipes;
}

}  // namespace

SampleBuffer RenderEffect(Params& effect) {
  SampleBuffer mix;
  for (Params& layer : effect.Objects("layers")) {
    const std::string name = layer.Text("recipe");
    const auto recipe = Recipes().find(name);
    // Fail must not return here, as the iterator is dereferenced below.
    if (recipe == Recipes().end()) layer.Fail("unknown recipe \"" + name + "\"");
    const double start = layer.Number("start", 0, 0, 5);
    // Each layer is rendered from time zero in its own buffer, so recipes need not know the start
    // time.
    SampleBuffer sound;
    recipe->second(layer, sound, layer.Number("gain", 1, 0, 1));
    // Comes after the recipe, which has by then read its keys from the layer.
    layer.Finish();
    mix.Mix(sound, SampleBuffer::Frame(start));
  }
  const double peak = effect.Number("peak", 0.5, 0.05, 0.9);
  // A clip that loops (the timer's ticking) gives its exact length; others get a short tail.
  const double seconds = effect.Number("seconds", mix.Size() / double(SampleBuffer::kRate) + 0.05, 0.05, 6);
  // The default length follows the mix and can pass the limit: a 5 s whoosh starting at 5 s makes
  // about 10 s.
  if (seconds > 6) effect.Fail("lasts longer than 6 s");
  // The length is set before the peak is measured, so a part that is cut off does not affect the
  // scaling.
  mix.SetLength(static_cast<size_t>(SampleBuffer::Frame(seconds)));
  // Silence has no peak that could be scaled to the wanted one.
  if (mix.Peak() <= 0) effect.Fail("makes no sound");
  mix.Normalise(static_cast<float>(peak));
  return mix;
}

}  // namespace kt::soundgen
