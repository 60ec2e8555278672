/*
 * Writes silent WAV clips of chosen lengths and an index.json that lists them as effects or music.
 * The constructor goes through the effects, then the music, and saves the index last. Each name
 * serves as both file name and index entry.
 */
#include "tests/game/sound/SoundFolder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/sound/AudioEnum.h"

namespace kt::test {
namespace {

constexpr std::uint32_t kRate = 8000;  // 8-bit mono: one byte per sample

// Lowest byte first, as WAV files require.
void Put32(std::ofstream& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, std::uint16_t value) {
  out.put(static_cast<char>(value & 0xFF));
  out.put(static_cast<char>(value >> 8));
}

}  // namespace

SoundFolder::SoundFolder(const std::vector<std::pair<std::string, double>>& music,
                         const std::vector<std::string>& effectsLeftOut) {
  nlohmann::json index{{"effects", nlohmann::json::array()}, {"music", nlohmann::json::array()}};
  for (const auto& entry : EnumTraits<AudioEnum>::entries) {
    const std::string name(entry.name);
    if (std::find(effectsLeftOut.begin(), effectsLeftOut.end(), name) != effectsLeftOut.end()) continue;
    WriteClip(name, 0.5);
    index["effects"].push_back(name);
  }
  for (const auto& [name, seconds] : music) {
    WriteClip(name, seconds);
    index["music"].push_back(name);
  }
  std::ofstream(folder_.File("index.json")) << index.dump();
}

void SoundFolder::WriteClip(const std::string& name, double seconds) const {
  // At one byte per sample, 0.5 seconds gives 4000 bytes.
  const auto bytes = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(folder_.File(name + ".wav"), std::ios::binary);
  out.write("RIFF", 4);
  // The 36 counts the header bytes after this field.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  // Bytes per second, equal to the sample rate for 8-bit mono.
  Put32(out, kRate);
  Put16(out, 1);
  Put16(out, 8);
  out.write("data", 4);
  Put32(out, bytes);
  // Eight-bit WAV samples are unsigned, so silence is the midpoint, 128.
  for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(128));
}

}  // namespace kt::test
