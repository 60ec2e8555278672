/*
 * Starts the timer clip looping when shown and ends the looping when hidden.
 */
#include "game/minigames/AudioTimer.h"

#include "engine/audio/TimerChannel.h"
#include "game/sound/AudioControl.h"

namespace kt {

void AudioTimer::OnShown() {
  AudioControl* audio = AudioControl::Instance;
  if (!audio || !audio->TimerSFXAudioSource) return;
  // OnHidden leaves looping off, so each showing has to switch it on again.
  audio->TimerSFXAudioSource->SetLoop(true);
  audio->PlayTimerSFXClip(AudioEnum::timer);
}

void AudioTimer::OnHidden() {
  if (AudioControl* audio = AudioControl::Instance; audio && audio->TimerSFXAudioSource)
    audio->TimerSFXAudioSource->SetLoop(false);
}

}  // namespace kt
