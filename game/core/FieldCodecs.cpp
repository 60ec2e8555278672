/*
 * Reads plain JSON values into record fields. Each Read tests the kind of value first, then its
 * limits, and assigns last, so a refusal returns with the field as it was.
 */
#include "game/core/FieldCodecs.h"

#include <cmath>
#include <limits>

namespace kt {
namespace {

// A double holds every 32-bit integer exactly, so these limits lose nothing by their type.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

void IntCodec::Read(const ParsedJson& in, std::int32_t& out, JsonReadContext& context) const {
  // Unsigned numbers come first because is_number_integer accepts them too; read as signed,
  // 18446744073709551615 would turn into -1 and pass the range test.
  if (in.is_number_unsigned()) {
    const auto number = in.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kIntMax)) return context.Reject("is out of range");
    out = static_cast<std::int32_t>(number);
  } else if (in.is_number_integer()) {
    const auto number = in.get<std::int64_t>();
    if (number < kIntMin || number > kIntMax) return context.Reject("is out of range");
    out = static_cast<std::int32_t>(number);
  } else if (in.is_number_float()) {
    // A whole number written with a decimal point (60.0) is still a whole number.
    const double number = in.get<double>();
    // 60.5 truncates to 60 and is refused. The range test must precede the cast, since converting
    // an out-of-range double to an integer is undefined.
    if (number != std::trunc(number)) return context.Reject("expected a whole number");
    if (number < kIntMin || number > kIntMax) return context.Reject("is out of range");
    out = static_cast<std::int32_t>(number);
  } else {
    context.Reject("expected a whole number");
  }
}

void FloatCodec::Read(const ParsedJson& in, float& out, JsonReadContext& context) const {
  if (!in.is_number()) return context.Reject("expected a number");
  const auto number = static_cast<float>(in.get<double>());
  // Tested after narrowing: 1e39 is finite as a double but becomes infinite as a float.
  if (!std::isfinite(number)) return context.Reject("is out of range");
  out = number;
}

void BoolCodec::Read(const ParsedJson& in, bool& out, JsonReadContext& context) const {
  if (!in.is_boolean()) return context.Reject("expected true or false");
  out = in.get<bool>();
}

void StringCodec::Read(const ParsedJson& in, std::string& out, JsonReadContext& context) const {
  if (!in.is_string()) return context.Reject("expected a text");
  out = in.get<std::string>();
}

RecordJson BoolArrayCodec::Write(const std::vector<bool>& value) const {
  RecordJson out = RecordJson::array();
  for (bool flag : value) out.push_back(flag);
  return out;
}

void BoolArrayCodec::Read(const ParsedJson& in, std::vector<bool>& out, JsonReadContext& context) const {
  if (!in.is_array()) return context.Reject("expected an array of true or false");
  // Filled aside, so a bad element late in the array cannot leave a partly replaced field.
  std::vector<bool> flags;
  flags.reserve(in.size());
  for (const auto& element : in) {
    if (!element.is_boolean()) return context.Reject("expected an array of true or false");
    flags.push_back(element.get<bool>());
  }
  // With the default minimum of 0 even an empty array passes; longer arrays are always accepted.
  if (flags.size() < minimumLength) {
    return context.Reject("needs at least " + std::to_string(minimumLength) + " entries");
  }
  out = std::move(flags);
}

}  // namespace kt
