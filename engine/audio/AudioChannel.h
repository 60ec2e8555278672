#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace kt {

// What the three channels share: an enabled switch and a volume over one lane of the backend.
// A disabled channel is silent: disabling stops what it plays, and later plays make no sound.
class AudioChannel {
 public:
  AudioChannel(AudioLane lane, AudioBackend& backend);
  virtual ~AudioChannel() = default;
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  virtual void Stop();

 protected:
  AudioBackend& Backend() const { return *backend_; }
  int Sounding() const { return backend_->Sounding(lane_); }
  // Whether the clip can sound now: the channel is enabled and the clip is of the channel's kind
  // and has data. A clip of the wrong kind or without data is reported at each play.
  bool CanPlay(const AudioClip* clip) const;
  // What disabling does to the lane.
  virtual void Cut();

 private:
  friend class AudioEngine;
  // Moves the channel onto another backend, keeping its switch and volume.
  void Bind(AudioBackend& backend);

  AudioLane lane_;
  AudioBackend* backend_;
  bool enabled_ = true;
  float volume_ = 1;
};

}  // namespace kt
