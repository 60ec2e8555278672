#pragma once
#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/FieldContext.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace kt {

// Codecs of component fields. Read takes the value from a layout, warns (naming the key) and
// returns false when it cannot be used, so a bad value leaves the field as it was; Write gives
// the form that dumps show, which Read accepts back.
using FieldJson = nlohmann::json;
using FieldDump = nlohmann::ordered_json;

// A number outside [min, max] is clamped to it, with a warning.
struct FloatValue {
  float min = -FLT_MAX;
  float max = FLT_MAX;
  bool Read(const FieldJson& in, float& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(float value) const { return value; }
};

// A decimal is rounded to the nearest whole number.
struct IntValue {
  int min = INT_MIN;
  int max = INT_MAX;
  bool Read(const FieldJson& in, int& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(int value) const { return value; }
};

struct CountValue {
  size_t max = SIZE_MAX;
  bool Read(const FieldJson& in, size_t& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(size_t value) const { return value; }
};

struct BoolValue {
  bool Read(const FieldJson& in, bool& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(bool value) const { return value; }
};

// With a kind ("picture"), a name of other content: each one read is reported to the context.
struct TextValue {
  const char* reference = nullptr;
  bool Read(const FieldJson& in, std::string& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(const std::string& value) const { return value; }
};

// "#RRGGBB" or "#RRGGBBAA".
struct ColorValue {
  bool Read(const FieldJson& in, Color& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(const Color& value) const { return Text(value); }
  static std::optional<Color> Parse(const std::string& text);
  static std::string Text(const Color& color);
};

// [x, y]
struct PairValue {
  bool Read(const FieldJson& in, Vec2& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(Vec2 value) const { return FieldDump::array({value.x, value.y}); }
};

// One of a list of names, each standing for a member of E.
template <typename E>
struct ChoiceValue {
  std::vector<std::pair<std::string, E>> names;

  bool Read(const FieldJson& in, E& out, FieldContext& context, const std::string& key) const {
    if (in.is_string()) {
      for (const auto& [name, value] : names) {
        if (name == in.get_ref<const std::string&>()) {
          out = value;
          return true;
        }
      }
    }
    std::string list;
    for (const auto& entry : names) list += (list.empty() ? "" : ", ") + entry.first;
    context.Warn("\"" + key + "\" must be one of " + list);
    return false;
  }
  FieldDump Write(E value) const {
    for (const auto& [name, member] : names) {
      if (member == value) return name;
    }
    return nullptr;
  }
};

}  // namespace kt
