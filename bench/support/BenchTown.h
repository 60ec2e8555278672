#pragma once
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/journal/ActivityData.h"

namespace kt {

// The shipped town on a first run, in a data folder of its own that goes with it, for the
// benchmarks that measure its frames.
class BenchTown {
 public:
  BenchTown();
  ~BenchTown();
  BenchTown(const BenchTown&) = delete;
  BenchTown& operator=(const BenchTown&) = delete;

  Scene& GetScene() { return *scene_; }

  // A frame with the child walking to and fro between the two doors farthest apart.
  void Walk();

 private:
  std::string folder_;
  std::unique_ptr<Platform> platform_;
  GameData data_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
  Vec2 from_, to_;
  int walked_ = 0;
};

}  // namespace kt
