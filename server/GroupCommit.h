#pragma once
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kt::server {

// Small writes that arrive together share one transaction, so one commit (and one sync of the
// log) serves them all. Whoever finds no batch in progress commits everything waiting, its own
// write included; each caller returns only once its batch is durable. What a write is, how a
// batch is committed and how one refused write is undone alone, is the store's.
template <typename Item>
class GroupCommit {
 public:
  struct Pending {
    Item* item;
    std::exception_ptr error;  // set by the committer: this write's, or the whole batch's
    bool done = false;
    // The waiting caller's own signal, shared so that it can be raised after the lock is let go
    // even if the caller has already returned.
    std::shared_ptr<std::condition_variable> signal;
  };
  using Committer = std::function<void(const std::vector<Pending*>&)>;

  // Up to inFlight batches are committed at once (a store that takes writers one at a time wants
  // one; a database server syncs the logs of batches that commit together in one go).
  GroupCommit(Committer commit, int inFlight = 1) : commit_(std::move(commit)), inFlight_(inFlight) {}

  // Returns once the write has committed (or throws what it or the commit threw). A committer
  // that throws fails its whole batch.
  void Write(Item& item) {
    // Each caller is woken only when its write is done or when it is first in line for a free
    // batch, and only once the lock is free: a waiter woken while the lock is held sleeps again
    // at once, and under load those switches cost more than the commits.
    auto signal = std::make_shared<std::condition_variable>();
    Pending mine{&item, nullptr, false, signal};
    std::unique_lock lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
      // This write is in a batch already, or there is no room for another batch.
      if (leading_ >= inFlight_ || queue_.empty()) {
        signal->wait(lock);
        continue;
      }
      ++leading_;
      std::vector<Pending*> batch;
      batch.swap(queue_);
      lock.unlock();
      try {
        commit_(batch);
      } catch (...) {
        // Nothing of the batch can be trusted to be kept, and the waiters must still be answered.
        for (Pending* write : batch) {
          if (!write->error) write->error = std::current_exception();
        }
      }
      std::vector<std::shared_ptr<std::condition_variable>> wake;
      lock.lock();
      --leading_;
      for (Pending* write : batch) {
        write->done = true;
        if (write != &mine) wake.push_back(write->signal);
      }
      if (!queue_.empty()) wake.push_back(queue_.front()->signal);
      lock.unlock();
      for (const auto& waiter : wake) waiter->notify_one();
      // This caller may have led a batch that did not hold its own write, which is still on its way.
      lock.lock();
    }
    if (mine.error) std::rethrow_exception(mine.error);
  }

 private:
  Committer commit_;
  std::mutex mutex_;
  std::vector<Pending*> queue_;
  const int inFlight_;
  int leading_ = 0;  // callers committing a batch
};

}  // namespace kt::server
