#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace kt {

struct MixerLibrary;

// The audio device through SDL2_mixer: music streams as mixer music, effects and the timer are
// decoded chunks on mixer channels (the first channel is kept for the timer, the others take
// effects, the oldest giving way when all are busy). Only one may be open at a time.
class MixerAudioBackend : public AudioBackend {
 public:
  // Null, with the reason in `error`, when no device can be opened.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::optional<ClipHandle> Load(const std::string& path, ClipUse use) override;
  double Length(ClipHandle clip) const override;

  void PlayMusic(ClipHandle clip) override;
  void PlayTimer(ClipHandle clip, bool loop) override;
  void PlayEffect(ClipHandle clip) override;

  void Stop(AudioLane lane) override;
  void SetVolume(AudioLane lane, float volume) override;
  int Sounding(AudioLane lane) const override;
  double MusicPosition() const override;

  void Advance(float seconds) override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
    double length = 0;
  };
  explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
  const Clip* Find(ClipHandle clip) const;

  const MixerLibrary& mix_;
  std::vector<Clip> clips_;
  _Mix_Music* current_ = nullptr;
  // Elapsed time of the current track, for decoders that cannot tell their position.
  double musicClock_ = 0;
  int effectVolume_ = 0;
};

}  // namespace kt
