#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kt {

// What the game and its story agree on: the game operations a story may call, by name, with
// typed arguments, and the blocks the game runs by name. The story is checked against both when
// it loads, so a typo in an operation's name, a wrong argument or a missing block fails at
// start-up, not in play.
class OperationRegistry {
 public:
  enum class Type { Integer, Float, String, Boolean };
  // The alternative's index is its Type.
  using Argument = std::variant<int, float, std::string, bool>;
  using Arguments = std::vector<Argument>;
  using Handler = std::function<void(const Arguments&)>;

  struct Parameter {
    Type type;
    // For a string: the only values accepted (an enumeration's names); empty accepts any.
    std::vector<std::string> choices;
  };
  struct Operation {
    std::string name;
    std::vector<Parameter> parameters;
    Handler handler;
  };

  // Refused, with an error logged, when the name is taken or is not a valid operation name
  // (letters, digits, '_' and '.', not starting with a digit).
  bool Register(std::string name, std::vector<Parameter> parameters, Handler handler);

  // Typed form: the parameters come from the function's signature (int, float, bool, string).
  template <typename... A>
  bool Register(std::string name, std::function<void(A...)> function) {
    std::vector<Parameter> parameters{Parameter{TypeOf<std::decay_t<A>>(), {}}...};
    return Register(std::move(name), std::move(parameters),
                    [function = std::move(function)](const Arguments& arguments) {
                      Apply(function, arguments, std::index_sequence_for<A...>{});
                    });
  }
  template <typename F>
  bool Register(std::string name, F function) {
    return Register(std::move(name), std::function(std::move(function)));
  }

  const Operation* Find(std::string_view name) const;

  // A block the game runs by name; a story without it is refused at load. `when` says when the
  // game runs it, for the error ("each new day").
  void RequireBlock(std::string name, std::string when);
  struct RequiredBlock {
    std::string name;
    std::string when;
  };
  const std::vector<RequiredBlock>& RequiredBlocks() const { return requiredBlocks_; }
  // Checks and widens literal arguments for a call (an integer literal may stand for a float).
  // Returns the problem, or an empty string when the call fits.
  static std::string Fit(const Operation& operation, Arguments& arguments);
  // Runs the handler; a handler that throws is logged as an error and the story goes on.
  static void Invoke(const Operation& operation, const Arguments& arguments);

  static const char* TypeName(Type type);

 private:
  template <typename T>
  static constexpr Type TypeOf() {
    if constexpr (std::is_same_v<T, int>) {
      return Type::Integer;
    } else if constexpr (std::is_same_v<T, float>) {
      return Type::Float;
    } else if constexpr (std::is_same_v<T, bool>) {
      return Type::Boolean;
    } else {
      static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>,
                    "story operations take int, float, bool or string arguments");
      return Type::String;
    }
  }
  template <typename... A, size_t... I>
  static void Apply(const std::function<void(A...)>& function, const Arguments& arguments,
                    std::index_sequence<I...>) {
    function(std::get<static_cast<size_t>(TypeOf<std::decay_t<A>>())>(arguments[I])...);
  }

  std::map<std::string, Operation, std::less<>> operations_;
  std::vector<RequiredBlock> requiredBlocks_;
};

}  // namespace kt
