/*
 * Pairs each task with the poster's owner and pushes it to the inbox, which the shared pointer
 * keeps alive.
 */
#include "engine/scene/TaskPoster.h"

#include "engine/scene/TaskInbox.h"

namespace kt {

TaskPoster::TaskPoster(std::shared_ptr<TaskInbox> inbox, ObjectHandle owner)
    : inbox_(std::move(inbox)), owner_(std::move(owner)) {}

bool TaskPoster::Post(std::function<void()> task) const {
  if (!inbox_ || !task) return false;
  TaskInbox::Entry entry{std::move(task), owner_};
  return inbox_->Push(entry);
}

}  // namespace kt
