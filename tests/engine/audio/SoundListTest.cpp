/*
 * Checks the sounds made for the game against the authored sound list. The first test holds the
 * effects of both the authored list and the generated index to the game's numbers; the others
 * decode the clips with SDL into Pcm and measure length, loudness and, for loops, how the ends
 * meet. The authored list is found through the KT_SOURCE_DIR environment variable, the clips
 * through KT_SOUND_DIR, so the sounds must be generated before these tests run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/platform/FileSystem.h"

namespace kt {
namespace {

nlohmann::json ReadJson(const std::string& path) {
  const auto text = FileSystem::ReadAll(path);
  if (!text) ADD_FAILURE() << "cannot read " << path;
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

nlohmann::json AuthoredList() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  if (!source) ADD_FAILURE() << "KT_SOURCE_DIR is not set";
  // The failure is already recorded when the variable is missing; the fallback to the current
  // folder keeps std::string from being built from a null pointer.
  return ReadJson(std::string(source ? source : ".") + "/content/sound/sounds.json");
}

// The game numbers its effects; the sound list keeps them in that order, so a list read by
// position still finds the right clip.
TEST(SoundList, ListsEveryEffectOfTheGameAtItsNumber) {
  const std::vector<std::pair<const char*, int>> effects = {
      {"building", 0}, {"all", 1},           {"exit", 2},           {"buy", 3},      {"timer", 4},
      {"bin", 5},      {"correctAnswer", 6}, {"wrongAnswer", 7},    {"EndPanel", 8}, {"GameStart", 9},
      {"blender", 10}, {"starGain", 11},     {"donationHappy", 12}, {"NewDay", 13},
  };
  const nlohmann::json authored = AuthoredList()["effects"];
  const nlohmann::json generated =
      ReadJson(FileSystem::Join(KT_SOUND_DIR, SoundLibrary::kIndexFile))["effects"];
  for (const auto& [name, number] : effects) {
    SCOPED_TRACE(name);
    // Indexing a const JSON array past its end is undefined, so the size is asserted first. This
    // also turns an unreadable file, which gives an empty list, into a plain test failure.
    ASSERT_LT(size_t(number), authored.size());
    EXPECT_EQ(authored[size_t(number)]["name"], name);
    ASSERT_LT(size_t(number), generated.size());
    EXPECT_EQ(generated[size_t(number)], name);
  }
}

// A clip that could not be decoded stays at these defaults, so its length and peak are 0 and it
// fails the lower limits of the tests. SeamJump reads the first and last sample and must not be
// called on an empty clip.
struct Pcm {
  std::vector<float> samples;  // first channel, -1..1
  int rate = 0;
  int channels = 0;
  bool clipped = false;
  double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
  float Peak() const {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // The jump from the last sample back to the first, where a loop joins.
  float SeamJump() const { return std::abs(samples.front() - samples.back()); }
  // The largest jump between neighbours among the first and the last `count` samples.
  float LargestStepNearTheEnds(size_t count) const {
    float step = 0;
    for (size_t i = 1; i < count && i < samples.size(); ++i) {
      step = std::max(step, std::abs(samples[i] - samples[i - 1]));
      const size_t j = samples.size() - i;
      step = std::max(step, std::abs(samples[j] - samples[j - 1]));
    }
    return step;
  }
};

Pcm Decode(const std::string& path) {
  Pcm pcm;
  SDL_AudioSpec format{};
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &bytes, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return pcm;
  }
  pcm.rate = format.freq;
  pcm.channels = format.channels;
  if (format.format == AUDIO_S16LSB && format.channels > 0) {
    const auto* frames = reinterpret_cast<const Sint16*>(bytes);
    // Channels are interleaved, so stepping by the channel count picks out the first one; length
    // counts bytes, two to a sample.
    for (Uint32 i = 0; i + 1 < length / 2; i += format.channels) {
      // A sample at either end of the 16-bit range counts as clipped, since a wave that was cut
      // off there can't be told from one that just touched it.
      pcm.clipped = pcm.clipped || frames[i] == 32767 || frames[i] == -32768;
      pcm.samples.push_back(frames[i] / 32768.0f);
    }
  } else {
    ADD_FAILURE() << path << ": not 16-bit PCM";
  }
  SDL_FreeWAV(bytes);
  return pcm;
}

TEST(GeneratedSounds, EverySoundOfTheListIsAShortSoftClipThatIsHeard) {
  const nlohmann::json list = AuthoredList();
  ASSERT_GE(list["music"].size(), 2u);
  struct Group {
    const char* key;
    double shortest, longest;
  };
  for (const Group& group : {Group{"effects", 0.05, 6}, Group{"music", 20, 40}}) {
    for (const auto& entry : list[group.key]) {
      const std::string name = entry["name"];
      SCOPED_TRACE(name);
      const Pcm pcm = Decode(FileSystem::Join(KT_SOUND_DIR, name + SoundLibrary::kClipExtension));
      EXPECT_EQ(pcm.rate, 44100);
      EXPECT_EQ(pcm.channels, 1);
      EXPECT_GE(pcm.Seconds(), group.shortest);
      EXPECT_LE(pcm.Seconds(), group.longest);
      EXPECT_FALSE(pcm.clipped);
      EXPECT_LE(pcm.Peak(), 0.9f);
      EXPECT_GE(pcm.Peak(), 0.1f) << "too quiet to hear";
    }
  }
}

TEST(GeneratedSounds, LoopingClipsJoinWithoutAClick) {
  const nlohmann::json list = AuthoredList();
  std::vector<std::string> loops = {"timer"};
  for (const auto& entry : list["music"]) loops.push_back(entry["name"]);
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    const Pcm pcm = Decode(FileSystem::Join(KT_SOUND_DIR, name + SoundLibrary::kClipExtension));
    // The allowed jump scales with the clip itself: if neighbours near the ends differ by at most
    // 0.02, the seam may jump 0.04. A fixed limit would be too strict for a bright, loud clip or
    // too loose for a quiet, smooth one.
    ASSERT_FALSE(pcm.samples.empty());
    // Where the loop joins, the wave moves on as it does just before and just after.
    EXPECT_LE(pcm.SeamJump(), 2 * pcm.LargestStepNearTheEnds(64)) << "a click where the loop joins";
  }
}

}  // namespace
}  // namespace kt
