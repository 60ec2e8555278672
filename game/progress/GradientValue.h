#pragma once
#include <string>

#include "engine/fields/FieldValues.h"
#include "game/progress/Gradient.h"

namespace kt {

// A gradient as a list of {"time": 0..1, "color": "#RRGGBBAA"} keys. A bad key is left out with a
// warning; the others still make the gradient.
struct GradientValue {
  bool Read(const FieldJson& in, Gradient& out, FieldContext& context, const std::string& key) const;
  FieldDump Write(const Gradient& gradient) const;
};

}  // namespace kt
