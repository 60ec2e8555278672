#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/SingleInstance.h"
#include "game/sound/AudioEnum.h"

namespace kt {

struct AudioClip;
class EffectChannel;
class MusicChannel;
class TimerChannel;

// The game's sound: a shuffled music playlist whose tracks fade in over their first fifth and
// out over their last, the named effects on the effect channel (overlapping) or the timer
// channel (one at a time), and the player's music and effect switches, which hold for this run.
class AudioControl : public SingleInstance<AudioControl> {
 public:
  static constexpr float maxVolume = 0.15f;
  static constexpr float startFadeOutAt_Percentage = 0.8f;
  // A track fades in until this fraction of it has played.
  static constexpr float kFadeInUntil = 0.2f;

  // The playlist order is drawn once, when play starts, from the random seed given.
  explicit AudioControl(std::uint32_t seed) : random_(seed) {}

  // Both lists are scene content; left empty, they are filled from the scene's audio engine when
  // the controller is created: every effect by its AudioEnum name, every playable music track.
  std::vector<const AudioClip*> SFXclips;
  std::vector<const AudioClip*> MusicClips;
  // The scene's audio engine's channels unless set before the controller is created.
  MusicChannel* musicAudioSource = nullptr;
  EffectChannel* SFXAudioSource = nullptr;
  TimerChannel* TimerSFXAudioSource = nullptr;

  bool isMusicOn = true;
  float currentMusicLength = 0;
  int currentMusicIndex = -1;
  float decreaseVolumeBy = 0;
  float currentMusicTime = 0;

  // Played once on top of whatever still sounds; an effect without a clip is logged and skipped.
  void PlaySFXClip(AudioEnum audioEnum);
  // Replaces whatever the timer channel plays.
  void PlayTimerSFXClip(AudioEnum audioEnum);
  // The player's switches: each flips its channels. Turning music off freezes the fade and the
  // playlist where they are.
  void ControlMusicVolume();
  void ControlSFXVolume();
  bool IsSFXOn() const { return isSFXOn_; }

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  void NextTrack();
  const AudioClip* Effect(AudioEnum audioEnum) const;

  std::mt19937 random_;
  bool isSFXOn_ = false;
};

}  // namespace kt
