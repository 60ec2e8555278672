/*
 * Passes each call on to the Tweener entry with the handle's id, so copies of a handle all steer
 * the same tween.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

#include "engine/tween/Tweener.h"

namespace kt {

// With an empty handle or an id no longer found, the edit is skipped and the handle still
// returned, so chained setters keep working.
template <typename Edit>
Tween& Tween::With(Edit&& edit) {
  if (auto* entry = tweener_ ? tweener_->entries_.Find(id_) : nullptr) edit(*entry);
  return *this;
}

bool Tween::IsRunning() const {
  return tweener_ && tweener_->IsRunning(id_);
}

void Tween::Cancel() {
  if (tweener_) tweener_->Cancel(id_);
}

Tween& Tween::SetEase(Ease ease) {
  return With([&](auto& entry) { entry.ease = ease; });
}

Tween& Tween::SetOvershoot(float overshoot) {
  return With([&](auto& entry) { entry.overshoot = std::isfinite(overshoot) ? overshoot : 1; });
}

Tween& Tween::SetDelay(float seconds) {
  return With([&](auto& entry) {
    // Step counts elapsed time from the delay, so changing it after the start would make the tween
    // jump.
    if (!entry.begun) entry.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  });
}

Tween& Tween::SetPingPong(int cycles) {
  // Three cycles make 6 legs, 0 falls back to a single forward leg, and a negative count becomes
  // -1, which never finishes. 2LL keeps large counts from overflowing an int.
  return With([&](auto& entry) { entry.legs = cycles < 0 ? -1 : cycles > 0 ? 2LL * cycles : 1; });
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
  return With([&](auto& entry) { entry.onUpdate = std::move(callback); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  return With([&](auto& entry) { entry.onComplete = std::move(callback); });
}

}  // namespace kt
