#pragma once

namespace kt {

// A per-scene service stepped once a frame after every component's update (timers, tweens,
// input). Created on first use through Scene::System<T>() and destroyed with the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void Update(float dt) = 0;
};

}  // namespace kt
