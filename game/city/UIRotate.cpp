/*
 * Advances the angle every update, wrapped so it stays within one turn.
 */
#include "game/city/UIRotate.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace kt {

void UIRotate::OnUpdate(float dt) {
  float& rotation = Owner().Transform().localRotation;
  rotation = std::fmod(rotation + speed * dt, 360.0f);
}

}  // namespace kt
