#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr int kTimerChannel = 0;
constexpr int kChannels = 16;
constexpr int kEffectGroup = 1;

bool deviceInUse = false;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (deviceInUse) {
    error = "the audio device is already in use";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kTimerChannel + 1);
  Mix_GroupChannels(kTimerChannel + 1, kChannels - 1, kEffectGroup);
  deviceInUse = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (const Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceInUse = false;
}

std::optional<ClipHandle> MixerAudioBackend::Load(const std::string& path, ClipUse use) {
  Clip clip;
  if (use == ClipUse::Music) {
    clip.music = Mix_LoadMUS(path.c_str());
    if (clip.music) clip.length = Mix_MusicDuration(clip.music);
  } else {
    clip.chunk = Mix_LoadWAV(path.c_str());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (clip.chunk && Mix_QuerySpec(&frequency, &format, &channels)) {
      clip.length = clip.chunk->alen / (double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    }
  }
  if (!clip.music && !clip.chunk) {
    Log::Warning("audio: cannot read " + path + ": " + Mix_GetError());
    return std::nullopt;
  }
  if (!(clip.length > 0)) {
    Log::Warning("audio: " + path + " has no length");
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
    return std::nullopt;
  }
  clips_.push_back(clip);
  return static_cast<ClipHandle>(clips_.size() - 1);
}

const MixerAudioBackend::Clip* MixerAudioBackend::Find(ClipHandle clip) const {
  return clip >= 0 && size_t(clip) < clips_.size() ? &clips_[size_t(clip)] : nullptr;
}

double MixerAudioBackend::Length(ClipHandle clip) const {
  const Clip* found = Find(clip);
  return found ? found->length : 0;
}

void MixerAudioBackend::PlayMusic(ClipHandle handle) {
  const Clip* clip = Find(handle);
  if (!clip || !clip->music) return;
  if (Mix_PlayMusic(clip->music, 0) != 0) {
    Log::Warning(std::string("audio: cannot play music: ") + Mix_GetError());
    current_ = nullptr;
    return;
  }
  current_ = clip->music;
  musicClock_ = 0;
}

void MixerAudioBackend::PlayTimer(ClipHandle handle, bool loop) {
  const Clip* clip = Find(handle);
  Mix_HaltChannel(kTimerChannel);
  if (!clip || !clip->chunk) return;
  if (Mix_PlayChannel(kTimerChannel, clip->chunk, loop ? -1 : 0) < 0) {
    Log::Warning(std::string("audio: cannot play the timer clip: ") + Mix_GetError());
  }
}

void MixerAudioBackend::PlayEffect(ClipHandle handle) {
  const Clip* clip = Find(handle);
  if (!clip || !clip->chunk) return;
  int channel = Mix_PlayChannel(-1, clip->chunk, 0);
  if (channel < 0) {
    // Every effect channel is busy: the oldest effect gives way.
    Mix_HaltChannel(Mix_GroupOldest(kEffectGroup));
    channel = Mix_PlayChannel(-1, clip->chunk, 0);
  }
  if (channel < 0) {
    Log::Warning(std::string("audio: cannot play an effect: ") + Mix_GetError());
    return;
  }
  Mix_Volume(channel, effectVolume_);
}

void MixerAudioBackend::Stop(AudioLane lane) {
  switch (lane) {
    case AudioLane::Music:
      Mix_HaltMusic();
      current_ = nullptr;
      break;
    case AudioLane::Effects:
      Mix_HaltGroup(kEffectGroup);
      break;
    case AudioLane::Timer:
      Mix_HaltChannel(kTimerChannel);
      break;
  }
}

void MixerAudioBackend::SetVolume(AudioLane lane, float volume) {
  switch (lane) {
    case AudioLane::Music:
      Mix_VolumeMusic(MixerVolume(volume));
      break;
    case AudioLane::Effects:
      effectVolume_ = MixerVolume(volume);
      for (int channel = kTimerChannel + 1; channel < kChannels; ++channel)
        Mix_Volume(channel, effectVolume_);
      break;
    case AudioLane::Timer:
      Mix_Volume(kTimerChannel, MixerVolume(volume));
      break;
  }
}

int MixerAudioBackend::Sounding(AudioLane lane) const {
  switch (lane) {
    case AudioLane::Music:
      return current_ && Mix_PlayingMusic() ? 1 : 0;
    case AudioLane::Effects: {
      int sounding = 0;
      for (int channel = kTimerChannel + 1; channel < kChannels; ++channel) sounding += Mix_Playing(channel);
      return sounding;
    }
    case AudioLane::Timer:
      return Mix_Playing(kTimerChannel);
  }
  return 0;
}

double MixerAudioBackend::MusicPosition() const {
  if (!current_) return 0;
  const double position = Mix_GetMusicPosition(current_);
  return position >= 0 ? position : musicClock_;
}

void MixerAudioBackend::Advance(float seconds) {
  if (current_ && seconds > 0) musicClock_ += seconds;
}

}  // namespace kt
