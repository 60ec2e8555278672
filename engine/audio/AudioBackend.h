#pragma once
#include <optional>
#include <string>

namespace kt {

using ClipHandle = int;

// Music streams from its file; effects are decoded whole so that many can overlap.
enum class ClipUse { Effect, Music };

// The three ways sound leaves the game: one music track at a time, overlapping one-shot effects,
// and a timer lane that plays one clip at a time.
enum class AudioLane { Music, Effects, Timer };

// What the channels need from a way of making sound: a device, or silence that still keeps time.
// Times are in seconds, volumes from 0 to 1. Nothing here throws; failures are logged.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Reads a clip file; nullopt (with a warning naming the file) when it cannot be used.
  virtual std::optional<ClipHandle> Load(const std::string& path, ClipUse use) = 0;
  virtual double Length(ClipHandle clip) const = 0;

  // From the start, replacing whatever the lane played.
  virtual void PlayMusic(ClipHandle clip) = 0;
  virtual void PlayTimer(ClipHandle clip, bool loop) = 0;
  // On top of whatever effects still sound.
  virtual void PlayEffect(ClipHandle clip) = 0;

  virtual void Stop(AudioLane lane) = 0;
  // Applies to what sounds now and to what plays later.
  virtual void SetVolume(AudioLane lane, float volume) = 0;
  // How many clips the lane is sounding (music and timer: 0 or 1).
  virtual int Sounding(AudioLane lane) const = 0;
  virtual double MusicPosition() const = 0;

  // One frame's time has passed.
  virtual void Advance(float seconds) = 0;
};

}  // namespace kt
