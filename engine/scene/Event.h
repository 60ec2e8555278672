#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kt {

// Owns one listener's place in an event; unsubscribes when destroyed or reset. Outliving the
// event is fine.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> state, std::function<void(uint64_t)> remove, uint64_t id)
      : state_(std::move(state)), remove_(std::move(remove)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      remove_ = std::move(other.remove_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0 && !state_.expired()) remove_(id_);
    id_ = 0;
    state_.reset();
    remove_ = nullptr;
  }
  bool Active() const { return id_ != 0 && !state_.expired(); }

 private:
  std::weak_ptr<void> state_;
  std::function<void(uint64_t)> remove_;
  uint64_t id_ = 0;
};

// Multicast callback, raised synchronously in subscription order. A listener added while the
// event is being raised first hears the next raise; one removed while it is raised is not
// called again, even later in the same raise.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const uint64_t id = state_->nextId++;
    state_->listeners.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Subscription(
        std::weak_ptr<void>(state_),
        [weak](uint64_t listener) {
          if (auto state = weak.lock()) state->Remove(listener);
        },
        id);
  }

  void Raise(Args... args) const {
    std::shared_ptr<State> keep = state_;  // a listener may destroy the event's owner
    ++keep->raising;
    const size_t count = keep->listeners.size();
    for (size_t i = 0; i < count && i < keep->listeners.size(); ++i) {
      if (keep->listeners[i].handler) {
        Handler handler = keep->listeners[i].handler;  // survives its own removal
        handler(args...);
      }
    }
    if (--keep->raising == 0) keep->Compact();
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& listener : state_->listeners) n += listener.handler ? 1 : 0;
    return n;
  }

 private:
  struct Listener {
    uint64_t id;
    Handler handler;
  };
  struct State {
    std::vector<Listener> listeners;
    uint64_t nextId = 1;
    int raising = 0;

    void Remove(uint64_t id) {
      for (auto& listener : listeners) {
        if (listener.id == id) listener.handler = nullptr;
      }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(listeners, [](const Listener& l) { return !l.handler; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kt
