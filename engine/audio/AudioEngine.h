#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectChannel.h"
#include "engine/audio/MusicChannel.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/TimerChannel.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

class Scene;

struct AudioSettings {
  bool headless = false;    // never open a device
  std::string soundFolder;  // the generated clips and their index
};

// The game's sound: a music channel, an effect channel and a timer channel over one backend, and
// the sounds of the sound folder. As a scene system (Scene::System<AudioEngine>()) it is stepped
// once a frame, which is what moves the silent backend's clock. It starts silent with no sounds;
// Open picks the backend and loads the sounds.
class AudioEngine : public SceneSystem {
 public:
  AudioEngine();
  explicit AudioEngine(Scene&) : AudioEngine() {}
  ~AudioEngine() override;

  // Opens the audio device, or stays silent when headless or when no device can be opened (an
  // information line says why), then loads the sound folder. The channels keep their switches
  // and volumes, and clips already handed out stay valid; a track that was playing starts again
  // from its beginning on the new backend, other sounds stop.
  void Open(const AudioSettings& settings);
  bool HasDevice() const { return hasDevice_; }

  MusicChannel& Music() { return music_; }
  EffectChannel& Effects() { return effects_; }
  TimerChannel& Timer() { return timer_; }
  const SoundLibrary& Sounds() const { return sounds_; }

  // The clip of a sound name; null, with a warning, for a name the sound list does not have.
  const AudioClip* Clip(std::string_view name) const { return sounds_.Find(name); }
  // A one-shot on the effect channel by name.
  void PlayEffect(std::string_view name) { effects_.Play(Clip(name)); }

  void Update(float dt) override;

 private:
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  std::unique_ptr<AudioBackend> backend_;
  bool hasDevice_ = false;
  SoundLibrary sounds_;
  MusicChannel music_;
  EffectChannel effects_;
  TimerChannel timer_;
};

}  // namespace kt
