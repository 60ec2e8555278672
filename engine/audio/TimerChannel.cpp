/*
 * Stops the channel first, even when the clip cannot play.
 */
#include "engine/audio/TimerChannel.h"

namespace kt {

void TimerChannel::Play() {
  Stop();
  if (CanPlay(clip_)) Backend().PlayTimer(*clip_->handle, loop_);
}

}  // namespace kt
