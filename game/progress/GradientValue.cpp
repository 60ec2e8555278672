/*
 * Converts a gradient to and from its list form, leaving the colours to ColorValue. Read gathers
 * the good keys in a local list and assigns the output last, so a value that is not a list leaves
 * the output untouched.
 */
#include "game/progress/GradientValue.h"

#include <vector>

namespace kt {

bool GradientValue::Read(const FieldJson& in, Gradient& out, FieldContext& context,
                         const std::string& key) const {
  if (!in.is_array()) {
    context.Warn("\"" + key + "\" must be a list of {\"time\", \"color\"} keys");
    return false;
  }
  std::vector<Gradient::Key> keys;
  for (const FieldJson& entry : in) {
    if (!entry.is_object() || !entry.contains("time") || !entry.contains("color")) {
      context.Warn("a \"" + key + "\" key must have a \"time\" and a \"color\"");
      continue;
    }
    Gradient::Key read;
    // The type test must come first, as it guards the two conversions after it; 0 and 1 themselves
    // are accepted.
    if (!entry["time"].is_number() || entry["time"].get<double>() < 0 || entry["time"].get<double>() > 1) {
      context.Warn("a \"" + key + "\" key's \"time\" must lie within 0 and 1");
      continue;
    }
    read.time = entry["time"].get<float>();
    if (!ColorValue{}.Read(entry["color"], read.color, context, "color")) continue;
    keys.push_back(read);
  }
  // An empty list, or one whose keys were all refused, still succeeds and gives a gradient without
  // keys.
  out = Gradient(std::move(keys));
  return true;
}

FieldDump GradientValue::Write(const Gradient& gradient) const {
  FieldDump keys = FieldDump::array();
  for (const auto& key : gradient.Keys())
    keys.push_back({{"time", key.time}, {"color", ColorValue::Text(key.color)}});
  return keys;
}

}  // namespace kt
