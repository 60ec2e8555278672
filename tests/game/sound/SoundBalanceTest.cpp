#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/platform/FileSystem.h"
#include "game/core/EnumTable.h"
#include "game/sound/AudioControl.h"
#include "game/sound/AudioEnum.h"

namespace kt {
namespace {

// The loudest sample of a generated clip, 1 being full scale.
double Peak(const std::string& name) {
  const std::string path = FileSystem::Join(KT_SOUND_DIR, name + SoundLibrary::kClipExtension);
  SDL_AudioSpec clip{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &clip, &data, &length)) {
    ADD_FAILURE() << "cannot read " << path << ": " << SDL_GetError();
    return 0;
  }
  EXPECT_EQ(clip.format, AUDIO_S16LSB) << path;
  int peak = 0;
  const auto* samples = reinterpret_cast<const std::int16_t*>(data);
  for (Uint32 i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  SDL_FreeWAV(data);
  return peak / 32768.0;
}

double Decibels(double level) {
  return 20 * std::log10(level);
}

// Heard levels: the music plays at most at the controller's top volume, effects at full
// volume. A child's taps must sit a little above the music, never drown it.
TEST(SoundBalance, TapsSitALittleAboveTheMusicAndNoEffectDrownsIt) {
  const double music = Decibels(std::max(Peak("MorningGarden"), Peak("SunnyWalk")) * AudioControl::maxVolume);
  for (AudioEnum tap : {AudioEnum::building, AudioEnum::all, AudioEnum::exit, AudioEnum::buy}) {
    const std::string name(EnumName(tap));
    const double above = Decibels(Peak(name)) - music;
    EXPECT_GE(above, 1) << name << " is lost under the music";
    EXPECT_LE(above, 6) << name << " is far louder than the music";
  }
  for (int value = 0; value <= static_cast<int>(AudioEnum::NewDay); ++value) {
    const std::string name(EnumName(static_cast<AudioEnum>(value)));
    const double above = Decibels(Peak(name)) - music;
    EXPECT_GE(above, 0) << name;
    EXPECT_LE(above, 10) << name;
  }
}

}  // namespace
}  // namespace kt
