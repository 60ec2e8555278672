#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Guarded.h"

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

// Multicast callback, raised synchronously in subscription order.
//
// While it is being raised: a listener added first hears the next raise; one removed is not
// called again, even later in the same raise; a listener may destroy the event's owner (the
// raise finishes over what it had). A listener that throws is logged as an error and the others
// still hear the event.
//
// Copying an event copies no listeners: a copied component starts with nobody listening to it.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }
  ~Event() = default;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    State& state = *state_;
    const uint64_t id = state.nextId++;
    // Listeners stay in place while a raise walks them, so newcomers wait beside them.
    (state.raising > 0 ? state.joining : state.listeners).push_back({id, std::move(handler), true});
    std::weak_ptr<State> weak = state_;
    return Subscription(
        std::weak_ptr<void>(state_),
        [weak](uint64_t listener) {
          if (auto locked = weak.lock()) locked->Remove(listener);
        },
        id);
  }

  void Raise(Args... args) const {
    const std::shared_ptr<State> keep = state_;  // a listener may destroy the event's owner
    State& state = *keep;
    ++state.raising;
    for (size_t i = 0; i < state.listeners.size(); ++i) {
      const Listener& listener = state.listeners[i];
      if (!listener.live) continue;
      RunGuarded([&] { listener.handler(args...); }, [] { return "An event listener"; });
    }
    if (--state.raising == 0) state.Settle();
  }

  size_t ListenerCount() const {
    size_t n = state_->joining.size();
    for (const auto& listener : state_->listeners) n += listener.live ? 1 : 0;
    return n;
  }

 private:
  struct Listener {
    uint64_t id;
    Handler handler;
    bool live;  // cleared on removal; the handler itself goes once no raise runs it
  };
  struct State {
    std::vector<Listener> listeners;
    std::vector<Listener> joining;
    uint64_t nextId = 1;
    int raising = 0;
    bool removed = false;

    void Remove(uint64_t id) {
      for (auto& listener : listeners) {
        if (listener.id == id && listener.live) {
          listener.live = false;
          removed = true;
        }
      }
      std::erase_if(joining, [id](const Listener& l) { return l.id == id; });
      if (raising == 0) Settle();
    }
    void Settle() {
      if (removed) {
        std::erase_if(listeners, [](const Listener& l) { return !l.live; });
        removed = false;
      }
      if (!joining.empty()) {
        for (auto& listener : joining) listeners.push_back(std::move(listener));
        joining.clear();
      }
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace kt
