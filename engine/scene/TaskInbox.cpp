/*
 * Moves entries in and out of a queue under one mutex and runs no task itself, so the lock is not
 * held while a taken task runs.
 */
#include "engine/scene/TaskInbox.h"

#include <algorithm>
#include <iterator>

namespace kt {

bool TaskInbox::Push(Entry& entry) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  entries_.push_back(std::move(entry));
  return true;
}

std::vector<TaskInbox::Entry> TaskInbox::Take(size_t limit) {
  std::lock_guard lock(mutex_);
  const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(limit, entries_.size()));
  std::vector<Entry> taken(std::make_move_iterator(entries_.begin()), std::make_move_iterator(end));
  entries_.erase(entries_.begin(), end);
  return taken;
}

std::vector<TaskInbox::Entry> TaskInbox::Close() {
  std::lock_guard lock(mutex_);
  // Closing and emptying share one lock, so no push can slip in between and be stranded.
  closed_ = true;
  std::vector<Entry> left(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
  entries_.clear();
  return left;
}

size_t TaskInbox::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace kt
