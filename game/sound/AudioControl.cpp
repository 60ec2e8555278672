/*
 * Plays a looping shuffled playlist with fades, and single effects looked up by enum value.
 * Channels and clips are settled at creation and the playlist is shuffled on the first frame; from
 * then on OnUpdate drives the volume from the track's position and calls NextTrack at its end.
 * NextTrack sets the length and the fade rate that OnUpdate relies on, so it has to run before the
 * first update that plays music.
 */
#include "game/sound/AudioControl.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Extensions.h"

namespace kt {

void AudioControl::OnInstanceCreated() {
  AudioEngine& audio = GetScene()->System<AudioEngine>();
  if (!musicAudioSource) musicAudioSource = &audio.Music();
  if (!SFXAudioSource) SFXAudioSource = &audio.Effects();
  if (!TimerSFXAudioSource) TimerSFXAudioSource = &audio.Timer();
  if (SFXclips.empty()) {
    for (const auto& entry : EnumTraits<AudioEnum>::entries) SFXclips.push_back(audio.Clip(entry.name));
  }
  if (MusicClips.empty()) MusicClips = audio.Sounds().Music();
  // Left false until the switch is first used, the pause screen would come up mute while the
  // effects play; it follows the channel from the start instead.
  isSFXOn_ = SFXAudioSource->Enabled();
}

void AudioControl::OnFirstFrame() {
  Extensions::Shuffle(MusicClips, random_);
  // One before the start, because NextTrack steps first: with three tracks the order is 0, 1, 2,
  // then 0 again.
  currentMusicIndex = -1;
  if (MusicClips.empty()) {
    Log::Info("AudioControl: no music tracks; the town plays without music");
    return;
  }
  NextTrack();
}

void AudioControl::NextTrack() {
  currentMusicIndex += 1;
  if (currentMusicIndex >= static_cast<int>(MusicClips.size())) currentMusicIndex = 0;
  const AudioClip* track = MusicClips[static_cast<size_t>(currentMusicIndex)];
  musicAudioSource->SetClip(track);
  // The length decides the fade rate: a 100 s track gives 0.15 / (0.2 * 100) = 0.0075 a second, so
  // a 20 s fade covers the whole range up to maxVolume.
  currentMusicLength = static_cast<float>(musicAudioSource->Length());
  // A track without length ends at once; it must not turn the fade rate into infinity.
  decreaseVolumeBy =
      currentMusicLength > 0 ? maxVolume / ((1 - startFadeOutAt_Percentage) * currentMusicLength) : 0;
  musicAudioSource->SetVolume(0);
  musicAudioSource->Play();
}

void AudioControl::OnUpdate(float dt) {
  if (!isMusicOn || MusicClips.empty()) return;
  const float t = static_cast<float>(musicAudioSource->Position());
  currentMusicTime = t;
  // This also keeps a length of 0 from reaching the division below.
  if (t >= currentMusicLength) {
    NextTrack();
    return;
  }
  const float p = t / currentMusicLength;
  const float volume = musicAudioSource->Volume();
  if (p < kFadeInUntil) {
    musicAudioSource->SetVolume(std::min(volume + decreaseVolumeBy * dt, maxVolume));
  } else if (p > startFadeOutAt_Percentage) {
    musicAudioSource->SetVolume(volume - decreaseVolumeBy * dt);
  }
}

const AudioClip* AudioControl::Effect(AudioEnum audioEnum) const {
  const auto index = static_cast<size_t>(audioEnum);
  // A value past the list gives null, like an empty slot; a negative one becomes a huge size_t and
  // fails the same test.
  const AudioClip* clip = index < SFXclips.size() ? SFXclips[index] : nullptr;
  if (!clip) {
    Log::Warning("AudioControl: no effect clip for AudioEnum " + std::to_string(static_cast<int>(audioEnum)) +
                 "; nothing is played");
  }
  return clip;
}

void AudioControl::PlaySFXClip(AudioEnum audioEnum) {
  if (const AudioClip* clip = Effect(audioEnum)) SFXAudioSource->Play(clip);
}

void AudioControl::PlayTimerSFXClip(AudioEnum audioEnum) {
  if (const AudioClip* clip = Effect(audioEnum)) {
    TimerSFXAudioSource->SetClip(clip);
    TimerSFXAudioSource->Play();
  }
}

void AudioControl::ControlMusicVolume() {
  // Channel and flag are flipped separately, so they agree only as long as they started in
  // agreement.
  musicAudioSource->SetEnabled(!musicAudioSource->Enabled());
  isMusicOn = !isMusicOn;
}

void AudioControl::ControlSFXVolume() {
  SFXAudioSource->SetEnabled(!SFXAudioSource->Enabled());
  TimerSFXAudioSource->SetEnabled(!TimerSFXAudioSource->Enabled());
  isSFXOn_ = SFXAudioSource->Enabled();
}

}  // namespace kt
