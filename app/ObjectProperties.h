#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/fields/FieldValues.h"

namespace kt {

class ComponentRegistry;
class GameObject;

// What the script driver can see of an object: its own properties (path, name, activity, world
// rectangle, alpha) and, under each component's layout key, the fields that component declares,
// by the names layouts use. The one list drives both `dump tree` and `expect`.
class ObjectProperties {
 public:
  using List = std::vector<std::pair<std::string, std::string>>;
  struct Part {
    std::string key;  // the component's layout key
    List fields;
  };

  List Own(const GameObject& object) const;
  // The object's rect by the keys layouts give it, then each registered component of the
  // object, in component order.
  std::vector<Part> Parts(const GameObject& object) const;
  // A property by name ("fillAmount") or by component and name ("image.fillAmount"): the
  // object's own first, then its components'; when the object has none by that name, the first
  // descendant that has it (so a button's "text" is its label's).
  std::optional<std::string> Read(const GameObject& object, std::string_view name) const;

  // Whether an actual value matches what a script expects: numbers within 0.01, else exact text.
  static bool Matches(const std::string& actual, const std::string& expected);
  static std::string FormatNumber(double value);
  // A field's dumped value as a script writes it: text bare, numbers as FormatNumber does.
  static std::string Text(const FieldDump& value);

 private:
  std::optional<std::string> ReadOwn(const GameObject& object, std::string_view name) const;
};

}  // namespace kt
