#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/EnumTable.h"

namespace kt {

// Story operations written with the game's own types. An enumeration argument (one with
// EnumTraits) is written by its member's name in the story, e.g. call GiveStar("Joy"), and checked
// against the names when the story loads; int, float, bool and string pass as they are.
class StoryOperations {
 public:
  template <typename F>
  static bool Register(OperationRegistry& operations, std::string name, F function) {
    return RegisterTyped(operations, std::move(name), std::function(std::move(function)));
  }

 private:
  template <typename P>
  struct Argument {
    static constexpr bool kEnum = std::is_enum_v<P>;
    // The form the story gives: a name for an enumeration, a string for a string_view.
    using Given = std::conditional_t<kEnum || std::is_same_v<P, std::string_view>, std::string, P>;

    static OperationRegistry::Parameter Parameter() {
      using Type = OperationRegistry::Type;
      if constexpr (kEnum) {
        std::vector<std::string> names;
        for (const auto& entry : EnumTraits<P>::entries) names.emplace_back(entry.name);
        return {Type::String, std::move(names)};
      } else if constexpr (std::is_same_v<Given, int>) {
        return {Type::Integer, {}};
      } else if constexpr (std::is_same_v<Given, float>) {
        return {Type::Float, {}};
      } else if constexpr (std::is_same_v<Given, bool>) {
        return {Type::Boolean, {}};
      } else {
        static_assert(std::is_same_v<Given, std::string>,
                      "story operations take int, float, bool, string or enumeration arguments");
        return {Type::String, {}};
      }
    }
    static bool Fits(const OperationRegistry::Argument& argument) {
      if constexpr (kEnum) return ParseEnum<P>(std::get<std::string>(argument)).has_value();
      return true;
    }
    static P Read(const OperationRegistry::Argument& argument) {
      if constexpr (kEnum) {
        return *ParseEnum<P>(std::get<std::string>(argument));
      } else {
        return std::get<Given>(argument);
      }
    }
  };

  template <typename... A>
  static bool RegisterTyped(OperationRegistry& operations, std::string name,
                            std::function<void(A...)> function) {
    std::vector<OperationRegistry::Parameter> parameters{Argument<std::decay_t<A>>::Parameter()...};
    return operations.Register(
        name, std::move(parameters),
        [name, function = std::move(function)](const OperationRegistry::Arguments& arguments) {
          Call(name, function, arguments, std::index_sequence_for<A...>{});
        });
  }

  template <typename... A, size_t... I>
  static void Call(const std::string& name, const std::function<void(A...)>& function,
                   const OperationRegistry::Arguments& arguments, std::index_sequence<I...>) {
    // The story's calls were checked at load; a call made another way may still name no member.
    if (!(Argument<std::decay_t<A>>::Fits(arguments[I]) && ...)) {
      Log::Warning("The story operation " + name +
                   " was given a name its enumeration does not have; not run");
      return;
    }
    function(Argument<std::decay_t<A>>::Read(arguments[I])...);
  }
};

}  // namespace kt
