/*
 * Hands a playable clip's handle to the backend; otherwise does nothing.
 */
#include "engine/audio/EffectChannel.h"

namespace kt {

void EffectChannel::Play(const AudioClip* clip) {
  if (CanPlay(clip)) Backend().PlayEffect(*clip->handle);
}

}  // namespace kt
