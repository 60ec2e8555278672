#pragma once
#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"

namespace kt {

class TaskInbox;

// What another thread keeps to hand work back to the main thread: a cheap copyable handle to a
// scene's MainThreadQueue. Post may be called from any thread, and stays safe after the queue
// and its scene are gone.
class TaskPoster {
 public:
  TaskPoster() = default;  // posts nowhere
  TaskPoster(std::shared_ptr<TaskInbox> inbox, ObjectHandle owner);

  // Queues the task for the main thread. False when it will never run because the queue is gone
  // (or the poster posts nowhere); the task is then destroyed on the calling thread, so a task
  // should capture plain results rather than objects of the scene.
  bool Post(std::function<void()> task) const;

 private:
  std::shared_ptr<TaskInbox> inbox_;
  ObjectHandle owner_;
};

}  // namespace kt
