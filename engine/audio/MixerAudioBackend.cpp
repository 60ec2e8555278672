/*
 * Plays sound through SDL2_mixer's function table. Open takes the device and sets up the channels,
 * Load turns files into clips, and the play methods look a clip up by its handle, which is its
 * index in clips_. Music is tracked by current_, set when a track starts and cleared on Stop or a
 * failed start; effects and the timer are told apart by channel number. A file-wide flag keeps a
 * second backend from opening until the first is destroyed.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr int kTimerChannel = 0;
constexpr int kChannels = 16;
constexpr int kEffectGroup = 1;

bool deviceInUse = false;

// Maps 0..1 to the mixer's integer range, rounding to nearest: with a maximum of 128, 0.5 gives
// 64.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Each failure undoes the steps before it, so a failed call leaves the device free for another
// try. The flag is set last for the same reason.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (deviceInUse) {
    error = "the audio device is already in use";
    return nullptr;
  }
  const MixerLibrary* mix = MixerLibrary::Get();
  if (!mix) {
    error = "SDL2_mixer cannot be loaded";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->AllocateChannels(kChannels);
  // Reserving the timer's channel keeps it out of the choice when an effect asks for any free
  // channel (-1). The other 15 form the group in which the oldest effect is sought.
  mix->ReserveChannels(kTimerChannel + 1);
  mix->GroupChannels(kTimerChannel + 1, kChannels - 1, kEffectGroup);
  deviceInUse = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
}

// Playback halts before the clips are freed, and the clips are freed while the mixer is still
// open. The rest undoes Open in reverse.
MixerAudioBackend::~MixerAudioBackend() {
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  for (const Clip& clip : clips_) {
    if (clip.chunk) mix_.FreeChunk(clip.chunk);
    if (clip.music) mix_.FreeMusic(clip.music);
  }
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceInUse = false;
}

std::optional<ClipHandle> MixerAudioBackend::Load(const std::string& path, ClipUse use) {
  Clip clip;
  if (use == ClipUse::Music) {
    clip.music = mix_.LoadMUS(path.c_str());
    if (clip.music) clip.length = mix_.MusicDuration(clip.music);
  } else {
    clip.chunk = mix_.LoadWAV(path.c_str());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (clip.chunk && mix_.QuerySpec(&frequency, &format, &channels)) {
      // The mixer has converted the chunk to the device's format, so bytes divided by the device's
      // bytes per second give seconds: 176400 bytes at 44100 Hz, stereo, 16 bit, are 176400 /
      // (44100 * 2 * 2) = 1.
      clip.length = clip.chunk->alen / (double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    }
  }
  if (!clip.music && !clip.chunk) {
    Log::Warning("audio: cannot read " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  // Also catches the negative duration the mixer reports on failure, and NaN.
  if (!(clip.length > 0)) {
    Log::Warning("audio: " + path + " has no length");
    if (clip.chunk) mix_.FreeChunk(clip.chunk);
    if (clip.music) mix_.FreeMusic(clip.music);
    return std::nullopt;
  }
  clips_.push_back(clip);
  return static_cast<ClipHandle>(clips_.size() - 1);
}

// The pointer holds until the next Load, which may move the vector's storage.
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
  if (mix_.PlayMusic(clip->music, 0) != 0) {
    Log::Warning(std::string("audio: cannot play music: ") + SDL_GetError());
    current_ = nullptr;
    return;
  }
  current_ = clip->music;
  musicClock_ = 0;
}

void MixerAudioBackend::PlayTimer(ClipHandle handle, bool loop) {
  const Clip* clip = Find(handle);
  // Halting comes before the clip is checked, so an unusable handle still silences the timer.
  mix_.HaltChannel(kTimerChannel);
  if (!clip || !clip->chunk) return;
  if (mix_.PlayChannel(kTimerChannel, clip->chunk, loop ? -1 : 0) < 0) {
    Log::Warning(std::string("audio: cannot play the timer clip: ") + SDL_GetError());
  }
}

void MixerAudioBackend::PlayEffect(ClipHandle handle) {
  const Clip* clip = Find(handle);
  if (!clip || !clip->chunk) return;
  int channel = mix_.PlayChannel(-1, clip->chunk, 0);
  if (channel < 0) {
    // Every effect channel is busy: the oldest effect gives way.
    mix_.HaltChannel(mix_.GroupOldest(kEffectGroup));
    channel = mix_.PlayChannel(-1, clip->chunk, 0);
  }
  if (channel < 0) {
    Log::Warning(std::string("audio: cannot play an effect: ") + SDL_GetError());
    return;
  }
  // The channel is known only once the effect has started. SetVolume must have run for this lane,
  // as effectVolume_ starts at 0.
  mix_.Volume(channel, effectVolume_);
}

void MixerAudioBackend::Stop(AudioLane lane) {
  switch (lane) {
    case AudioLane::Music:
      mix_.HaltMusic();
      current_ = nullptr;
      break;
    case AudioLane::Effects:
      mix_.HaltGroup(kEffectGroup);
      break;
    case AudioLane::Timer:
      mix_.HaltChannel(kTimerChannel);
      break;
  }
}

void MixerAudioBackend::SetVolume(AudioLane lane, float volume) {
  switch (lane) {
    case AudioLane::Music:
      mix_.VolumeMusic(MixerVolume(volume));
      break;
    case AudioLane::Effects:
      // Kept for effects started later; the loop changes those already sounding.
      effectVolume_ = MixerVolume(volume);
      for (int channel = kTimerChannel + 1; channel < kChannels; ++channel)
        mix_.Volume(channel, effectVolume_);
      break;
    case AudioLane::Timer:
      mix_.Volume(kTimerChannel, MixerVolume(volume));
      break;
  }
}

int MixerAudioBackend::Sounding(AudioLane lane) const {
  switch (lane) {
    case AudioLane::Music:
      return current_ && mix_.PlayingMusic() ? 1 : 0;
    case AudioLane::Effects: {
      int sounding = 0;
      for (int channel = kTimerChannel + 1; channel < kChannels; ++channel) sounding += mix_.Playing(channel);
      return sounding;
    }
    case AudioLane::Timer:
      return mix_.Playing(kTimerChannel);
  }
  return 0;
}

double MixerAudioBackend::MusicPosition() const {
  if (!current_) return 0;
  const double position = mix_.GetMusicPosition(current_);
  // The mixer answers -1 when the decoder cannot tell, and the clock that Advance feeds stands in.
  return position >= 0 ? position : musicClock_;
}

void MixerAudioBackend::Advance(float seconds) {
  if (current_ && seconds > 0) musicClock_ += seconds;
}

}  // namespace kt
