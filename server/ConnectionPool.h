#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
    const uint64_t ticket = nextTicket_++;
    available_.wait(lock, [&] { return ticket == serving_ && (!idle_.empty() || made_ < size_); });
    ++serving_;
    // The next in line may find a connection too.
    available_.notify_all();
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
    {
      std::lock_guard lock(mutex_);
      if (discard || connection == nullptr) {
        --made_;
      } else {
        idle_.push_back(std::move(connection));
      }
    }
    available_.notify_all();
  }

  const size_t size_;
  Factory factory_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t made_ = 0;
  uint64_t nextTicket_ = 0;
  uint64_t serving_ = 0;
};

}  // namespace kt::server
