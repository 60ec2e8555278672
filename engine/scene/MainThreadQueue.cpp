#include "engine/scene/MainThreadQueue.h"

#include "engine/scene/Guarded.h"
#include "engine/scene/TaskInbox.h"

namespace kt {

MainThreadQueue::MainThreadQueue(Scene&) : inbox_(std::make_shared<TaskInbox>()) {}

MainThreadQueue::~MainThreadQueue() {
  // Posters may outlive the queue; what they left waiting is destroyed here, on the main thread.
  inbox_->Close();
}

TaskPoster MainThreadQueue::Poster() const {
  return TaskPoster(inbox_, ObjectHandle());
}

TaskPoster MainThreadQueue::PosterFor(GameObject& owner) const {
  return TaskPoster(inbox_, owner.Handle());
}

size_t MainThreadQueue::Drain(size_t limit) {
  std::vector<TaskInbox::Entry> taken = inbox_->Take(limit);
  for (TaskInbox::Entry& entry : taken) {
    if (entry.owner.Gone()) continue;
    RunGuarded(entry.task, [] { return "A task posted to the main thread"; });
  }
  return taken.size();
}

size_t MainThreadQueue::Pending() const {
  return inbox_->Size();
}

void MainThreadQueue::Update(float) {
  Drain();
}

}  // namespace kt
