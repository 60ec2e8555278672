#pragma once
#include <cstddef>
#include <memory>

#include "engine/scene/SceneSystem.h"
#include "engine/scene/TaskPoster.h"

namespace kt {

class GameObject;
class Scene;
class TaskInbox;

// Hands the results of work done on other threads (network answers, files loaded) back to the
// frame loop: only the main thread touches the scene. Another thread posts through a TaskPoster
// taken from here; the scene runs the tasks as one of its systems, once a frame, oldest first.
//
// A drain runs at most kMaxTasksPerFrame tasks, so a flood of answers spreads over several frames
// instead of freezing one; tasks posted while a drain runs wait for the next frame. A task runs
// like any other game code in a frame: a tree change it makes during the walk is deferred, and an
// exception it throws is logged. A task posted for an owner is dropped, unrun, once that object is
// destroyed; every task still waiting when the scene ends is dropped with it, and later posts are
// refused.
class MainThreadQueue : public SceneSystem {
 public:
  static constexpr size_t kMaxTasksPerFrame = 64;

  explicit MainThreadQueue(Scene& scene);
  ~MainThreadQueue() override;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Main thread only. Tasks of the first always run; those of the second only while `owner` lives.
  TaskPoster Poster() const;
  TaskPoster PosterFor(GameObject& owner) const;

  // Runs up to `limit` waiting tasks; returns how many were taken (dropped ones included).
  size_t Drain(size_t limit = kMaxTasksPerFrame);
  size_t Pending() const;

  void Update(float dt) override;

 private:
  std::shared_ptr<TaskInbox> inbox_;
};

}  // namespace kt
