#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/animals/Acting.h"

namespace kt {

class PetAnimator;

// A character's current action, shown by its animator; started idle.
class CharacterAnimation : public Component {
 public:
  // While set, the action no longer changes.
  bool IsDead = false;

  PetAnimator* Animator() const { return animator_.Get(); }
  Acting CurrentActing() const { return acting_; }

  virtual void SetAnimation(Acting acting) = 0;

  void Eat() { SetAnimation(Acting::Eat); }
  void Eat2() { SetAnimation(Acting::Eat2); }
  void Idle() { SetAnimation(Acting::Idle); }
  void Idle2() { SetAnimation(Acting::Idle2); }
  void Jump() { SetAnimation(Acting::Jump); }
  void Jump2() { SetAnimation(Acting::Jump2); }
  void Sleep() { SetAnimation(Acting::Sleep); }
  void Sleep2() { SetAnimation(Acting::Sleep2); }
  void Walk() { SetAnimation(Acting::Walk); }
  void Walk2() { SetAnimation(Acting::Walk2); }
  // An animation that ran its course.
  void PlayAnimationComplete() { SetAnimation(Acting::Idle); }

 protected:
  void OnFirstFrame() override;

  Ref<PetAnimator> animator_;
  Acting acting_ = Acting::Idle;
};

}  // namespace kt
