#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/Scene.h"

namespace kt::test {

// Steps the scene's frames, as the game does, until done answers true or the network has had
// timeout to answer; true when done came.
inline bool StepUntil(Scene& scene, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    scene.Step(Scene::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Steps frames for a while so that whatever was going to arrive has arrived.
inline void StepFor(Scene& scene, std::chrono::milliseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
    scene.Step(Scene::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace kt::test
