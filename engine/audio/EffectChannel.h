#pragma once
#include "engine/audio/AudioChannel.h"

namespace kt {

// One-shot effects that overlap: each play sounds on top of those still sounding.
class EffectChannel : public AudioChannel {
 public:
  explicit EffectChannel(AudioBackend& backend) : AudioChannel(AudioLane::Effects, backend) {}

  // A null clip plays nothing (the lookup that produced it has already warned).
  void Play(const AudioClip* clip);
  int SoundingCount() const { return Sounding(); }
};

}  // namespace kt
