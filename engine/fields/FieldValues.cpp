/*
 * Reads JSON values from layouts into C++ values and formats colours back into text. The numeric
 * codecs share Bounded, which rejects a non-number and clamps one that lies out of range; the
 * others check the JSON type themselves. A rejected value leaves the caller's variable untouched,
 * while a clamped one is warned about and still counts as read.
 */
#include "engine/fields/FieldValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kt {
namespace {

// %g keeps six significant digits and drops trailing zeros: 1000.0 gives "1000" and FLT_MAX gives
// "3.40282e+38".
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The number, clamped into [min, max] with a warning; nothing (and a warning) for a non-number.
std::optional<double> Bounded(const FieldJson& in, double min, double max, FieldContext& context,
                              const std::string& key) {
  if (!in.is_number()) {
    context.Warn("\"" + key + "\" must be a number");
    return std::nullopt;
  }
  const double value = in.get<double>();
  if (value >= min && value <= max) return value;
  const double clamped = std::clamp(value, min, max);
  context.Warn("\"" + key + "\" " + NumberText(value) + " lies outside " + NumberText(min) + " to " +
               NumberText(max) + "; it is taken as " + NumberText(clamped));
  return clamped;
}

}  // namespace

bool FloatValue::Read(const FieldJson& in, float& out, FieldContext& context, const std::string& key) const {
  const auto value = Bounded(in, min, max, context, key);
  // The limits are floats, so the clamped number fits one: 1e300 becomes FLT_MAX instead of
  // overflowing in the cast.
  if (value) out = static_cast<float>(*value);
  return value.has_value();
}

bool IntValue::Read(const FieldJson& in, int& out, FieldContext& context, const std::string& key) const {
  const auto value = Bounded(in, min, max, context, key);
  // Rounding after clamping cannot leave the range, because the limits are whole numbers. Halves
  // go away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (value) out = static_cast<int>(std::lround(*value));
  return value.has_value();
}

bool CountValue::Read(const FieldJson& in, size_t& out, FieldContext& context, const std::string& key) const {
  // The lower limit of 0 keeps negative numbers away from the cast to size_t; -3 is read as 0 with
  // a warning.
  const auto value = Bounded(in, 0, static_cast<double>(max), context, key);
  // SIZE_MAX as a double rounds up past it; the cast must stay below.
  if (value) out = *value >= static_cast<double>(max) ? max : static_cast<size_t>(std::llround(*value));
  return value.has_value();
}

bool BoolValue::Read(const FieldJson& in, bool& out, FieldContext& context, const std::string& key) const {
  if (!in.is_boolean()) {
    context.Warn("\"" + key + "\" must be true or false");
    return false;
  }
  out = in.get<bool>();
  return true;
}

bool TextValue::Read(const FieldJson& in, std::string& out, FieldContext& context,
                     const std::string& key) const {
  if (!in.is_string()) {
    context.Warn("\"" + key + "\" must be text");
    return false;
  }
  out = in.get<std::string>();
  // An empty text names nothing, so it is accepted without being reported.
  if (reference && !out.empty()) context.Reference(reference, out);
  return true;
}

bool ColorValue::Read(const FieldJson& in, Color& out, FieldContext& context, const std::string& key) const {
  if (in.is_string()) {
    if (auto color = Parse(in.get<std::string>())) {
      out = *color;
      return true;
    }
  }
  context.Warn("\"" + key + "\" must be a colour like \"#FFC83D\"");
  return false;
}

std::optional<Color> ColorValue::Parse(const std::string& text) {
  // Testing the length first makes text[0] valid and limits the digits to eight, which fit a
  // 32-bit unsigned.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (text.size() == 7) return Color::Hex(value);
  // With eight digits the alpha is the lowest byte: "#FFC83D80" splits into the colour 0xFFC83D
  // and the alpha 128 / 255, about 0.5.
  return Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
}

std::string ColorValue::Text(const Color& c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[16];
  // The alpha is compared after rounding, so 0.999 (254.7, rounded to 255) is still written in the
  // short form.
  if (channel(c.a) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b),
                  channel(c.a));
  }
  return text;
}

bool PairValue::Read(const FieldJson& in, Vec2& out, FieldContext& context, const std::string& key) const {
  if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number()) {
    context.Warn("\"" + key + "\" must be two numbers");
    return false;
  }
  // Both entries are known to be numbers by now, so these reads cannot fail and their results are
  // not needed. Reading into a local sets x and y of the field together.
  const FloatValue any;
  Vec2 value;
  any.Read(in[0], value.x, context, key);
  any.Read(in[1], value.y, context, key);
  out = value;
  return true;
}

}  // namespace kt
