#pragma once

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace kt {

// A real tap through the scene's input routing, at the middle of the object as drawn.
inline void TapMiddleOf(Scene& scene, const GameObject& object) {
  const Rect box = object.Transform().WorldBounds();
  const Vec2 middle{box.x + box.w / 2, box.y + box.h / 2};
  auto& input = scene.System<InputSystem>();
  input.PointerDown(middle);
  input.PointerUp(middle);
}

}  // namespace kt
