#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/platform/Log.h"
#include "game/core/StoryOperations.h"

namespace kt {

class OperationRegistry;

// Story operations that act on the scene's single instance of T (T::Instance) at the moment of
// the call, so they can be registered before that instance exists; with none in the scene the
// call is a warning and nothing else. Arguments as StoryOperations takes them.
//   InstanceOperations<TimeManager> clock(operations, "day clock");
//   clock.Register("ForceGoNextDay", &TimeManager::ForceGoNextDay);
//   clock.Register("SetDay", [](TimeManager& time, int day) { ... });
template <typename T>
class InstanceOperations {
 public:
  // `what` names T in the warning ("the day clock").
  InstanceOperations(OperationRegistry& operations, std::string what)
      : operations_(operations), what_(std::move(what)) {}

  template <typename... A>
  bool Register(std::string name, void (T::*method)(A...)) {
    return RegisterAction(std::move(name), std::function<void(T&, A...)>([method](T& target, A... arguments) {
                            (target.*method)(std::forward<A>(arguments)...);
                          }));
  }
  template <typename F>
  bool Register(std::string name, F action) {
    return RegisterAction(std::move(name), std::function(std::move(action)));
  }

 private:
  template <typename... A>
  bool RegisterAction(std::string name, std::function<void(T&, A...)> action) {
    return StoryOperations::Register(
        operations_, name,
        std::function<void(std::decay_t<A>...)>(
            [name, what = what_, action = std::move(action)](std::decay_t<A>... arguments) {
              if (T::Instance) {
                action(*T::Instance, std::move(arguments)...);
              } else {
                Log::Warning("The story called " + name + " with no " + what + " in the scene");
              }
            }));
  }

  OperationRegistry& operations_;
  std::string what_;
};

}  // namespace kt
