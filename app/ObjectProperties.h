#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kt {

class Component;
class GameObject;

// What the script driver can see of an object: its own properties (name, active, rect) and
// those its components publish. Each component type registers one describer, which drives both
// `dump tree` and `expect`.
class ObjectProperties {
 public:
  using List = std::vector<std::pair<std::string, std::string>>;
  using Describer = std::function<void(const Component&, List&)>;

  // Starts with the engine's UI components registered.
  ObjectProperties();

  void Register(std::type_index type, Describer describer);

  // The object's own properties, then each component's, in component order.
  List Describe(const GameObject& object) const;
  // A named property of the object; when the object has none by that name, the first
  // descendant that has it (so a button's "text" is its label's).
  std::optional<std::string> Read(const GameObject& object, std::string_view name) const;

  // Whether an actual value matches what a script expects: numbers within 0.01, else exact text.
  static bool Matches(const std::string& actual, const std::string& expected);
  static std::string FormatNumber(double value);

 private:
  std::optional<std::string> ReadOwn(const GameObject& object, std::string_view name) const;
  std::unordered_map<std::type_index, Describer> describers_;
};

}  // namespace kt
