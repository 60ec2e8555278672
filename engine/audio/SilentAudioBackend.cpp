/*
 * Simulates playback with timers instead of a device. Load measures a WAV file and stores its
 * length, and the handle is the index of that length. Starting a clip creates a voice, Advance
 * moves the voices on and drops those that have ended, and a voice counts as sounding for as long
 * as it exists.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/Log.h"

namespace kt {

std::optional<ClipHandle> SilentAudioBackend::Load(const std::string& path, ClipUse) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &samples, &bytes)) {
    Log::Warning("audio: cannot read " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  // The byte count is enough for the length, so the samples are not kept.
  SDL_FreeWAV(samples);
  const double bytesPerSecond =
      double(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  if (bytesPerSecond <= 0) {
    Log::Warning("audio: " + path + " has no usable sample format");
    return std::nullopt;
  }
  lengths_.push_back(bytes / bytesPerSecond);
  return static_cast<ClipHandle>(lengths_.size() - 1);
}

double SilentAudioBackend::Length(ClipHandle clip) const {
  return clip >= 0 && size_t(clip) < lengths_.size() ? lengths_[size_t(clip)] : 0;
}

std::optional<SilentAudioBackend::Voice> SilentAudioBackend::Start(ClipHandle clip, bool loop) const {
  const double length = Length(clip);
  // An unknown handle has length 0 and ends here as well. For music and the timer the empty result
  // also replaces the voice that was running.
  if (length <= 0) return std::nullopt;
  return Voice{length, 0, loop};
}

void SilentAudioBackend::PlayMusic(ClipHandle clip) {
  music_ = Start(clip, false);
}

void SilentAudioBackend::PlayTimer(ClipHandle clip, bool loop) {
  timer_ = Start(clip, loop);
}

void SilentAudioBackend::PlayEffect(ClipHandle clip) {
  if (auto voice = Start(clip, false)) effects_.push_back(*voice);
}

void SilentAudioBackend::Stop(AudioLane lane) {
  switch (lane) {
    case AudioLane::Music:
      music_.reset();
      break;
    case AudioLane::Effects:
      effects_.clear();
      break;
    case AudioLane::Timer:
      timer_.reset();
      break;
  }
}

int SilentAudioBackend::Sounding(AudioLane lane) const {
  switch (lane) {
    case AudioLane::Music:
      return music_ ? 1 : 0;
    case AudioLane::Effects:
      return static_cast<int>(effects_.size());
    case AudioLane::Timer:
      return timer_ ? 1 : 0;
  }
  return 0;
}

double SilentAudioBackend::MusicPosition() const {
  return music_ ? music_->position : 0;
}

bool SilentAudioBackend::Voice::Advance(double seconds) {
  position += seconds;
  if (position < length) return true;
  if (!loop) return false;
  // The overshoot carries into the next round, even across several: at length 2, position 6.5
  // becomes 0.5.
  position = std::fmod(position, length);
  return true;
}

void SilentAudioBackend::Advance(float seconds) {
  // Written this way round so that NaN is refused along with zero and negative times.
  if (!(seconds > 0)) return;
  if (music_ && !music_->Advance(seconds)) music_.reset();
  if (timer_ && !timer_->Advance(seconds)) timer_.reset();
  // The predicate itself advances the voices, once for each, and removes those that have finished.
  std::erase_if(effects_, [seconds](Voice& voice) { return !voice.Advance(seconds); });
}

}  // namespace kt
