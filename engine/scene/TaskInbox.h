#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/GameObject.h"

namespace kt {

// The locked list between the threads that post tasks and the main thread that runs them. Every
// member may be called from any thread.
class TaskInbox {
 public:
  struct Entry {
    std::function<void()> task;
    ObjectHandle owner;  // unbound: the task has no owner and always runs
  };

  // False, leaving the entry to the caller, once the inbox is closed.
  bool Push(Entry& entry);
  // Up to `limit` entries, oldest first.
  std::vector<Entry> Take(size_t limit);
  // Refuses every later push and hands back what was still waiting.
  std::vector<Entry> Close();
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  bool closed_ = false;
};

}  // namespace kt
