/*
 * Turns an Acting value into an animator state name and plays it, unless the pet is dead.
 */
#include "game/minigames/animals/AnimalAnimation.h"

#include <array>

#include "game/minigames/animals/PetAnimator.h"

namespace kt {

const ComponentFields<AnimalAnimation>& AnimalAnimation::Fields() {
  static const auto fields =
      ComponentFields<AnimalAnimation>().Field("IsDead", &AnimalAnimation::IsDead, BoolValue{});
  return fields;
}

std::unique_ptr<Component> AnimalAnimation::Clone() const {
  return Fields().Clone(*this);
}

void AnimalAnimation::SetAnimation(Acting acting) {
  if (IsDead) return;
  // Indexed by the value of Acting, so the order must match the enum: Idle is 2 and picks "idle".
  static constexpr std::array<const char*, 10> kStates = {"eat",   "eat2",  "idle",   "idle2", "jump",
                                                          "jump2", "sleep", "sleep2", "walk",  "walk2"};
  // The unsigned cast turns a negative value into a huge one, so the single check below rejects
  // both ends of the range.
  const auto index = static_cast<size_t>(acting);
  if (index >= kStates.size()) return;
  acting_ = acting;
  if (animator_) animator_->Play(kStates[index]);
}

}  // namespace kt
