/*
 * Keeps a switch and a volume for one backend lane, so both survive a move to another backend.
 * Disabling goes through the virtual Cut, apart from Stop, so a derived channel can treat the two
 * differently.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace kt {

AudioChannel::AudioChannel(AudioLane lane, AudioBackend& backend) : lane_(lane), backend_(&backend) {
  backend_->SetVolume(lane_, volume_);
}

void AudioChannel::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_) Cut();
}

void AudioChannel::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetVolume(lane_, volume_);
}

void AudioChannel::Stop() {
  backend_->Stop(lane_);
}

void AudioChannel::Cut() {
  backend_->Stop(lane_);
}

bool AudioChannel::CanPlay(const AudioClip* clip) const {
  // A disabled channel or a null clip is refused without a warning.
  if (!enabled_ || !clip) return false;
  const ClipUse wanted = lane_ == AudioLane::Music ? ClipUse::Music : ClipUse::Effect;
  if (clip->use != wanted) {
    Log::Warning(
        "audio: sound '" + clip->name + "' is " +
        (clip->use == ClipUse::Music ? "a music track, not an effect" : "an effect, not a music track"));
    return false;
  }
  if (!clip->Playable()) {
    Log::Warning("audio: sound '" + clip->name + "' has no playable clip");
    return false;
  }
  return true;
}

void AudioChannel::Bind(AudioBackend& backend) {
  backend_ = &backend;
  // The new backend has not been told this lane's volume yet; nothing is restarted here.
  backend_->SetVolume(lane_, volume_);
}

}  // namespace kt
