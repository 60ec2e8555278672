#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace kt {

// The story's named variables: each holds an integer or a string, and keeps its type.
class VariableStore {
 public:
  enum class Type { Integer, String };
  // The alternative's index is its Type.
  using Value = std::variant<int, std::string>;

  static Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }
  static const char* TypeName(Type type) { return type == Type::Integer ? "an integer" : "a string"; }

  const Value* Find(std::string_view name) const;
  // Refused (false) when the variable exists with the other type.
  bool Set(std::string_view name, Value value);
  // Integers in decimal, strings as they are; "" for a variable that does not exist.
  std::string Format(std::string_view name) const;

  const std::map<std::string, Value, std::less<>>& All() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace kt
