/*
 * Drives the fill of its owner's Image from accumulated frame time.
 */
#include "app/demo/DialFiller.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace kt {

void DialFiller::OnCreated() {
  image_ = Owner().GetComponent<Image>();
}

void DialFiller::OnUpdate(float dt) {
  if (!image_ || period_ <= 0) return;
  // Keeps the overshoot: with period 4, 3.9 + 0.2 becomes 0.1.
  elapsed_ = std::fmod(elapsed_ + dt, period_);
  image_->fillAmount = elapsed_ / period_;
}

}  // namespace kt
