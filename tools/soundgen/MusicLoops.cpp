/*
 * Renders a piece of music from tracks of written notes. RenderMusic first reads every track into
 * an instrument, a gain and a parsed score, and checks that the scores are equally long, since
 * they share one loop. Only then does it create the buffer and let each instrument play its steps,
 * converting beats to seconds by the tempo. The finished loop is scaled to the wanted peak.
 */
#include "tools/soundgen/MusicLoops.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/soundgen/Score.h"
#include "tools/soundgen/Voices.h"

namespace kt::soundgen {
namespace {

// Plays one pitch of a step: where it starts and how long it is held, in seconds.
using Instrument = std::function<void(SampleBuffer&, double at, double seconds, double hz, double gain)>;

const std::map<std::string, Instrument>& Instruments() {
  static const std::map<std::string, Instrument> instruments = {
      {"bell",
       [](SampleBuffer& out, double at, double, double hz, double gain) {
         // Bell and harp ignore how long a note is held: a struck sound fades by its own fixed
         // ring.
         voices::Add(
             out, at,
             voices::Strike{.hz = hz, .gain = gain, .ring = 0.7, .partials = {{1, 1}, {2, 0.25}, {3, 0.06}}});
       }},
      {"harp",
       [](SampleBuffer& out, double at, double, double hz, double gain) {
         voices::Add(
             out, at,
             voices::Strike{.hz = hz, .gain = gain, .ring = 0.4, .partials = {{1, 1}, {2, 0.4}, {3, 0.15}}});
       }},
      {"pad",
       [](SampleBuffer& out, double at, double seconds, double hz, double gain) {
         // The attack is at most half the note, so a 0.2 s note rises for 0.1 s instead of 0.3 s.
         voices::Add(out, at,
                     voices::Tone{.hz = hz,
                                  .gain = gain,
                                  .seconds = seconds,
                                  .attack = std::min(0.3, seconds / 2),
                                  .release = 0.6,
                                  .detuneCents = 4});
       }},
      {"bass",
       [](SampleBuffer& out, double at, double seconds, double hz, double gain) {
         // Sounding for 0.9 of the written length sets repeated bass notes apart.
         voices::Add(out, at,
                     voices::Tone{.hz = hz,
                                  .gain = gain,
                                  .seconds = seconds * 0.9,
                                  .attack = 0.03,
                                  .release = 0.25,
                                  .wave = voices::Wave::Warm});
       }},
  };
  return instruments;
}

}  // namespace

SampleBuffer RenderMusic(Params& music) {
  // At the default 72 beats a minute a beat lasts about 0.833 s.
  const double beatSeconds = 60 / music.Number("tempo", 72, 30, 200);
  const double peak = music.Number("peak", 0.45, 0.05, 0.9);

  struct Line {
    // Points into the static instrument map, which outlives the lines.
    const Instrument* instrument;
    double gain;
    Score score;
  };
  std::vector<Line> lines;
  for (Params& track : music.Objects("tracks")) {
    const std::string name = track.Text("instrument");
    const auto instrument = Instruments().find(name);
    if (instrument == Instruments().end()) track.Fail("unknown instrument \"" + name + "\"");
    const double gain = track.Number("gain", 1, 0, 1);
    try {
      lines.push_back({&instrument->second, gain, Score::Parse(track.Text("notes"))});
    } catch (const std::invalid_argument& error) {
      // The parser's error does not know its track, so it is reported again through the track,
      // naming the key.
      track.Fail(std::string("\"notes\": ") + error.what());
    }
    track.Finish();
  }
  if (lines.empty()) music.Fail("has no tracks");
  const double beats = lines.front().score.beats;
  for (const Line& line : lines) {
    // Lengths are fractional beats, so they are compared with a small tolerance.
    if (std::abs(line.score.beats - beats) > 1e-6) {
      music.Fail("its tracks differ in length (" + std::to_string(line.score.beats) + " and " +
                 std::to_string(beats) + " beats)");
    }
  }
  const double seconds = beats * beatSeconds;
  // At 72 beats a minute this allows 12 to 144 beats.
  if (seconds < 10 || seconds > 120) music.Fail("must last from 10 to 120 s, not " + std::to_string(seconds));

  SampleBuffer loop = SampleBuffer::Loop(static_cast<size_t>(SampleBuffer::Frame(seconds)));
  for (const Line& line : lines) {
    for (const Score::Step& step : line.score.steps) {
      // The pitches of a step sound together as a chord; a step without pitches is a rest.
      for (const double hz : step.hz) {
        (*line.instrument)(loop, step.beat * beatSeconds, step.beats * beatSeconds, hz, line.gain);
      }
    }
  }
  if (loop.Peak() <= 0) music.Fail("makes no sound");
  // Scaling the whole mix makes track gains relative: with a single track, its gain does not
  // change the final peak.
  loop.Normalise(static_cast<float>(peak));
  return loop;
}

}  // namespace kt::soundgen
