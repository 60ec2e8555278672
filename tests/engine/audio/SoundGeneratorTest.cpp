/*
 * Checks the sound generator from its smallest pieces up to the whole program. Note names become
 * frequencies, a line of steps becomes a score with start times, and a sample buffer mixes, wraps
 * and writes a WAV that SDL reads back. The last two tests run the generator as a separate process
 * on a list in a temporary folder and judge it by its exit status, its error output and the files
 * it leaves. They need KT_SOUNDGEN to name the program.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "tests/support/TempFolder.h"
#include "tools/soundgen/Pitch.h"
#include "tools/soundgen/SampleBuffer.h"
#include "tools/soundgen/Score.h"

namespace kt::soundgen {
namespace {

// The expected values follow from A4 = 440 Hz and twelve equal steps to the octave: C4 lies nine
// steps below A4, so 440 * 2^(-9/12) = 261.626. C#4 and Db4 are one key and share a frequency.
TEST(Pitch, NoteNamesGiveEqualTemperedFrequencies) {
  const std::vector<std::pair<const char*, double>> notes = {
      {"A4", 440.0},    {"A3", 220.0},   {"C4", 261.626}, {"C#4", 277.183}, {"Db4", 277.183},
      {"Bb3", 233.082}, {"B3", 246.942}, {"E6", 1318.51}, {"F2", 87.307},   {"G5", 783.991}};
  for (const auto& [name, hz] : notes) {
    ASSERT_TRUE(PitchToHz(name)) << name;
    EXPECT_NEAR(*PitchToHz(name), hz, 0.01) << name;
  }
  for (const char* bad : {"", "A", "H4", "a4", "C#", "C9", "Cb", "C44", "C#b4"}) {
    EXPECT_FALSE(PitchToHz(bad)) << bad;
  }
}

TEST(Score, StepsFollowEachOtherAndChordsSoundTogether) {
  // Start times add up from the lengths: 0, then 0 + 1 = 1, then 1 + 0.5 = 1.5, and 1.5 + 2.5 = 4
  // beats in total. The rest takes up its time but holds no pitch, and the double space separates
  // steps like a single one.
  const Score score = Score::Parse("E5/1  r/0.5 C4+E4+G4/2.5");
  ASSERT_EQ(score.steps.size(), 3u);
  EXPECT_DOUBLE_EQ(score.beats, 4);
  EXPECT_DOUBLE_EQ(score.steps[1].beat, 1);
  EXPECT_TRUE(score.steps[1].hz.empty());
  EXPECT_DOUBLE_EQ(score.steps[2].beat, 1.5);
  EXPECT_EQ(score.steps[2].hz.size(), 3u);
  for (const char* bad : {"", "E5", "E5/", "E5/0", "E5/-1", "E5/x", "E5/1x", "H5/1", "C4+/1", "/1"}) {
    EXPECT_THROW(Score::Parse(bad), std::invalid_argument) << bad;
  }
}

TEST(SampleBuffer, ALoopBringsWhatRunsPastItsEndBackAtTheStart) {
  // In a loop of 100, position 100 wraps to 0 and -1 wraps to 99, where it is added to what is
  // there: 0.25 + 0.125 = 0.375.
  SampleBuffer loop = SampleBuffer::Loop(100);
  loop.Add(99, 0.25f);
  loop.Add(100, 0.5f);
  loop.Add(-1, 0.125f);
  ASSERT_EQ(loop.Size(), 100u);
  EXPECT_FLOAT_EQ(loop.Samples()[0], 0.5f);
  EXPECT_FLOAT_EQ(loop.Samples()[99], 0.375f);

  SampleBuffer grows;
  // Without a loop there is no start to wrap to, so a sample before 0 is dropped. Had the 1 at -5
  // been kept anywhere, the peak would be 1 and not 0.5.
  grows.Add(-5, 1);
  grows.Add(9, 0.5f);
  EXPECT_EQ(grows.Size(), 10u);
  EXPECT_FLOAT_EQ(grows.Peak(), 0.5f);
}

TEST(SampleBuffer, WavOutputReadsBackAsTheSamplesWritten) {
  SampleBuffer sound;
  const std::vector<float> written = {0, 0.5f, -0.5f, 1.5f, -1.5f, 0.25f};
  for (size_t i = 0; i < written.size(); ++i) sound.Add(long(i), written[i]);
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("s.wav"), sound.ToWav()));

  SDL_AudioSpec format{};
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  ASSERT_TRUE(SDL_LoadWAV(folder.File("s.wav").c_str(), &format, &bytes, &length)) << SDL_GetError();
  EXPECT_EQ(format.freq, SampleBuffer::kRate);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.format, AUDIO_S16LSB);
  ASSERT_EQ(length, written.size() * 2);
  const auto* read = reinterpret_cast<const Sint16*>(bytes);
  // Full scale is 32767, so 0.5 gives 16383.5 and the check allows one step for rounding. Values
  // beyond full scale, such as 1.5, are held at the limit instead of wrapping to the other sign.
  const std::vector<int> expected = {0, 16384, -16384, 32767, -32767, 8192};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(read[i], expected[i], 1) << i;
  SDL_FreeWAV(bytes);
}

// Runs the generator on a sound list; returns its exit status and what it printed.
struct Result {
  int status;
  std::string message;
};
Result Generate(const test::TempFolder& folder, const std::string& list) {
  EXPECT_TRUE(FileSystem::WriteAtomic(folder.File("list.json"), list));
  const std::string command = std::string("'") + KT_SOUNDGEN + "' '" + folder.File("list.json") + "' '" +
                              folder.File("out") + "' 2>'" + folder.File("message") + "'";
  // The quotes keep a path with spaces in one piece. What std::system returns is not a plain exit
  // code on every platform, so the tests compare it with 0 and nothing else.
  const int status = std::system(command.c_str());
  return {status, FileSystem::ReadAll(folder.File("message")).value_or("")};
}

std::string Effect(const std::string& layer, const std::string& name = "a") {
  return R"({"effects": [{"name": ")" + name + R"(", "layers": [)" + layer + R"(]}], "music": []})";
}

TEST(SoundGenerator, AGoodListGivesAClipPerSoundAndAnIndex) {
  test::TempFolder folder;
  // At tempo 60 a beat lasts one second, so C4/12 gives 12 s, inside the 10 to 120 s that a piece
  // of music must last.
  const Result result =
      Generate(folder, R"({"effects": [{"name": "pip", "layers": [{"recipe": "pop", "from": "C5"}]}],
                 "music": [{"name": "hum", "tempo": 60, "tracks": [{"instrument": "pad", "notes": "C4/12"}]}]})");
  ASSERT_EQ(result.status, 0) << result.message;
  EXPECT_TRUE(FileSystem::Exists(folder.File("out/pip.wav")));
  EXPECT_TRUE(FileSystem::Exists(folder.File("out/hum.wav")));
  EXPECT_EQ(FileSystem::ReadAll(folder.File("out/index.json")).value_or(""),
            "{\n  \"effects\": [\n    \"pip\"\n  ],\n  \"music\": [\n    \"hum\"\n  ]\n}\n");
}

TEST(SoundGenerator, MistakesInTheListFailTheBuildWithWhereTheyAre) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"effects\": [", "parse error"},
      {Effect(R"({"recipe": "boom"})"), "effects[0] layers[0]: unknown recipe \"boom\""},
      {Effect(R"({"recipe": "chime", "notes": ["C5"], "rnig": 1})"), "unknown key \"rnig\""},
      {Effect(R"({"recipe": "chime", "notes": ["H5"]})"), "not a note name"},
      {Effect(R"({"recipe": "chime", "notes": []})"), "must be a list of note names"},
      {Effect(R"({"recipe": "pop", "from": "C5", "seconds": 9})"), "\"seconds\" must lie between"},
      {Effect(R"({"recipe": "pop", "from": "C5", "gain": 0})"), "makes no sound"},
      {Effect(R"({"recipe": "pop", "from": "C5"})", "../a"), "\"../a\" is not a valid sound name"},
      {R"({"effects": [{"name": "a", "layers": [{"recipe": "pop", "from": "C5"}]},
                       {"name": "a", "layers": [{"recipe": "pop", "from": "D5"}]}], "music": []})",
       "effects[1]: the name \"a\" is used twice"},
      {R"({"effects": [], "music": [{"name": "m", "tempo": 60,
          "tracks": [{"instrument": "bell", "notes": "C5/12"}, {"instrument": "bass", "notes": "C3/11"}]}]})",
       "tracks differ in length"},
      {R"({"effects": [], "music": [{"name": "m", "tracks": [{"instrument": "bell", "notes": "C5-12"}]}]})",
       "cannot read the step \"C5-12\""},
      {R"({"effects": [], "music": [{"name": "m", "tempo": 60, "tracks": [{"instrument": "bell", "notes": "C5/4"}]}]})",
       "must last from 10 to 120 s"},
      {R"({"effects": [], "music": [], "volume": 1})", "unknown key \"volume\""},
  };
  for (const auto& [list, message] : cases) {
    SCOPED_TRACE(message);
    test::TempFolder folder;
    const Result result = Generate(folder, list);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.message.find(message), std::string::npos) << result.message;
    EXPECT_FALSE(FileSystem::Exists(folder.File("out/index.json")));
    // The name "../a" taken from inside out would land here, one folder up, so this shows that a
    // refused name wrote nothing outside the output folder.
    EXPECT_FALSE(FileSystem::Exists(folder.File("a.wav")));
  }
}

}  // namespace
}  // namespace kt::soundgen
