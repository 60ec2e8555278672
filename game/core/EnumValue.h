#pragma once
#include <optional>
#include <string>

#include "engine/fields/FieldValues.h"
#include "game/core/EnumTable.h"

namespace kt {

// A component field holding a member of one of the game's enumerations, written by its name;
// an optional one is null when unset.
template <typename E>
struct EnumValue {
  bool Read(const FieldJson& in, E& out, FieldContext& context, const std::string& key) const {
    if (in.is_string()) {
      if (auto value = ParseEnum<E>(in.get_ref<const std::string&>())) {
        out = *value;
        return true;
      }
      context.Warn("\"" + key + "\" names nothing known: \"" + in.get<std::string>() + "\"");
    } else {
      context.Warn("\"" + key + "\" must be a name");
    }
    return false;
  }
  bool Read(const FieldJson& in, std::optional<E>& out, FieldContext& context, const std::string& key) const {
    if (in.is_null()) {
      out.reset();
      return true;
    }
    E value{};
    if (!Read(in, value, context, key)) return false;
    out = value;
    return true;
  }
  FieldDump Write(E value) const { return std::string(EnumName(value)); }
  FieldDump Write(const std::optional<E>& value) const { return value ? Write(*value) : FieldDump(nullptr); }
};

}  // namespace kt
