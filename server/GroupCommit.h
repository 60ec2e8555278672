#pragma once
#include <condition_variable>
#include <exception>
#include <functional>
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
  };
  using Committer = std::function<void(const std::vector<Pending*>&)>;

  // Up to inFlight batches are committed at once (a store that takes writers one at a time wants
  // one; a database server syncs the logs of batches that commit together in one go).
  GroupCommit(Committer commit, int inFlight = 1) : commit_(std::move(commit)), inFlight_(inFlight) {}

  // Returns once the write has committed (or throws what it or the commit threw).
  void Write(Item& item) {
    Pending mine{&item, nullptr, false};
    std::unique_lock lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
      // Nothing left to commit (this write is in a batch already), or no room for another batch.
      if (leading_ >= inFlight_ || queue_.empty()) {
        committed_.wait(lock);
        continue;
      }
      ++leading_;
      std::vector<Pending*> batch;
      batch.swap(queue_);
      lock.unlock();
      commit_(batch);
      lock.lock();
      for (Pending* write : batch) write->done = true;
      --leading_;
      committed_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
  }

 private:
  Committer commit_;
  std::mutex mutex_;
  std::condition_variable committed_;
  std::vector<Pending*> queue_;
  const int inFlight_;
  int leading_ = 0;  // callers committing a batch
};

}  // namespace kt::server
