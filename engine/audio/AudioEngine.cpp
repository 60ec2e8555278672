#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/Log.h"

namespace kt {

AudioEngine::AudioEngine()
    : backend_(std::make_unique<SilentAudioBackend>()),
      music_(*backend_),
      effects_(*backend_),
      timer_(*backend_) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::Open(const AudioSettings& settings) {
  // A game may open the device after its first frame: the track it started goes on there.
  const bool musicPlaying = music_.IsPlaying();
  music_.Stop();
  effects_.Stop();
  timer_.Stop();
  // A device already open is let go before one is opened again.
  UseBackend(std::make_unique<SilentAudioBackend>());
  hasDevice_ = false;
  if (!settings.headless) {
    std::string error;
    if (auto device = MixerAudioBackend::Open(error)) {
      UseBackend(std::move(device));
      hasDevice_ = true;
    } else {
      Log::Info("audio: no audio device (" + error + "); playing silently");
    }
  }
  sounds_.Load(*backend_, settings.soundFolder);
  if (musicPlaying) music_.Play();
}

void AudioEngine::UseBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  music_.Bind(*backend_);
  effects_.Bind(*backend_);
  timer_.Bind(*backend_);
}

void AudioEngine::Update(float dt) {
  backend_->Advance(dt);
}

}  // namespace kt
