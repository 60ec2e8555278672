#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kt::server {

// A fixed number of database connections shared by the request threads. Connections are made
// on first need; a broken one is discarded by its lease and replaced on a later acquire. Waiters
// are served in the order they came, so under load no request waits behind later ones.
template <typename Connection>
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<Connection>()>;

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (pool_ != nullptr) pool_->Return(std::move(connection_), discard_);
    }

    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }
    void Discard() { discard_ = true; }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<Connection> connection_;
    bool discard_ = false;
  };

  ConnectionPool(size_t size, Factory factory) : size_(size), factory_(std::move(factory)) {}

  // Waits for a free connection; throws what the factory throws.
  Lease Acquire() {
    std::unique_lock lock(mutex_);
    if (!waiters_.empty() || (idle_.empty() && made_ == size_)) {
      // Each waiter has its own signal, and only the first in line is woken.
      std::condition_variable turn;
      waiters_.push_back(&turn);
      turn.wait(lock, [&] { return waiters_.front() == &turn && (!idle_.empty() || made_ < size_); });
      waiters_.pop_front();
      WakeNext();
    }
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    ++made_;
    lock.unlock();
    try {
      return Lease(*this, factory_());
    } catch (...) {
      Return(nullptr, true);
      throw;
    }
  }

 private:
  void Return(std::unique_ptr<Connection> connection, bool discard) {
    std::lock_guard lock(mutex_);
    if (discard || connection == nullptr) {
      --made_;
    } else {
      idle_.push_back(std::move(connection));
    }
    WakeNext();
  }

  // With the lock held.
  void WakeNext() {
    if (!waiters_.empty() && (!idle_.empty() || made_ < size_)) waiters_.front()->notify_one();
  }

  const size_t size_;
  Factory factory_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t made_ = 0;
  std::deque<std::condition_variable*> waiters_;
};

}  // namespace kt::server
