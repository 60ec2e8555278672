#pragma once
#include "engine/audio/AudioChannel.h"

namespace kt {

// One music track at a time. A track that has finished, or was cut off by disabling the channel,
// reports a position equal to its length, so a playlist that waits for the end moves on; when
// the channel is enabled again it stays silent until the next Play.
class MusicChannel : public AudioChannel {
 public:
  explicit MusicChannel(AudioBackend& backend) : AudioChannel(AudioLane::Music, backend) {}

  // Stops the current track.
  void SetClip(const AudioClip* clip);
  const AudioClip* Clip() const { return clip_; }
  // From the start; nothing without a clip. On a disabled channel, or with a clip that cannot be played, the
  // track counts as finished at once.
  void Play();
  // Back to the start, not playing.
  void Stop() override;

  bool IsPlaying() const;
  double Position() const;
  double Length() const;

 private:
  enum class State { Idle, Playing, Ended };
  void Cut() override;

  const AudioClip* clip_ = nullptr;
  State state_ = State::Idle;
};

}  // namespace kt
