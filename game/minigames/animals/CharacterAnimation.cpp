#include "game/minigames/animals/CharacterAnimation.h"

#include "engine/scene/GameObject.h"
#include "game/minigames/animals/PetAnimator.h"

namespace kt {

void CharacterAnimation::OnFirstFrame() {
  // Looked up before the first SetAnimation, so that the idle pose has an animator.
  animator_ = Owner().GetComponent<PetAnimator>();
  SetAnimation(Acting::Idle);
}

}  // namespace kt
