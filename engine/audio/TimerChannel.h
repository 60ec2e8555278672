#pragma once
#include "engine/audio/AudioChannel.h"

namespace kt {

// One clip at a time (a count-down's ticking, then its end): each play cuts off the one before.
class TimerChannel : public AudioChannel {
 public:
  explicit TimerChannel(AudioBackend& backend) : AudioChannel(AudioLane::Timer, backend) {}

  void SetClip(const AudioClip* clip) { clip_ = clip; }
  const AudioClip* Clip() const { return clip_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // The clip from its start, replacing what the channel played.
  void Play();
  bool IsPlaying() const { return Sounding() > 0; }

 private:
  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
};

}  // namespace kt
