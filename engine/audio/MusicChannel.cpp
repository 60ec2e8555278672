/*
 * Drives one track through three states, which decide the position when the backend has nothing
 * sounding.
 */
#include "engine/audio/MusicChannel.h"

namespace kt {

void MusicChannel::SetClip(const AudioClip* clip) {
  Stop();
  clip_ = clip;
}

void MusicChannel::Play() {
  if (!clip_) return;  // the lookup that left it empty has warned
  // The old track ends even if the new one cannot play.
  Backend().Stop(AudioLane::Music);
  if (!CanPlay(clip_)) {
    state_ = State::Ended;
    return;
  }
  Backend().PlayMusic(*clip_->handle);
  state_ = State::Playing;
}

void MusicChannel::Stop() {
  AudioChannel::Stop();
  state_ = State::Idle;
}

void MusicChannel::Cut() {
  AudioChannel::Cut();
  // An idle channel stays idle, so its position remains 0.
  if (state_ == State::Playing) state_ = State::Ended;
}

bool MusicChannel::IsPlaying() const {
  return state_ == State::Playing && Sounding() > 0;
}

double MusicChannel::Position() const {
  switch (state_) {
    case State::Idle:
      return 0;
    case State::Playing:
      // A track that ran out by itself is still in Playing here.
      return Sounding() > 0 ? Backend().MusicPosition() : Length();
    case State::Ended:
      break;
  }
  return Length();
}

double MusicChannel::Length() const {
  return clip_ ? clip_->length : 0;
}

}  // namespace kt
