#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/EnumTable.h"
#include "game/core/JsonReadContext.h"
#include "game/core/RecordJson.h"

namespace kt {

// A codec turns one field's value into JSON and back. Read leaves the value untouched and tells
// the context when the JSON cannot be used, so a bad value never half-changes a field.

struct IntCodec {
  RecordJson Write(std::int32_t value) const { return RecordJson(value); }
  void Read(const ParsedJson& in, std::int32_t& out, JsonReadContext& context) const;
};

// Integers and decimals are both accepted.
struct FloatCodec {
  RecordJson Write(float value) const { return RecordJson(value); }
  void Read(const ParsedJson& in, float& out, JsonReadContext& context) const;
};

struct BoolCodec {
  RecordJson Write(bool value) const { return RecordJson(value); }
  void Read(const ParsedJson& in, bool& out, JsonReadContext& context) const;
};

struct StringCodec {
  RecordJson Write(const std::string& value) const { return RecordJson(value); }
  void Read(const ParsedJson& in, std::string& out, JsonReadContext& context) const;
};

// An array read replaces the one in memory with its own length; a shorter one than the record
// needs is refused.
struct BoolArrayCodec {
  size_t minimumLength = 0;
  RecordJson Write(const std::vector<bool>& value) const;
  void Read(const ParsedJson& in, std::vector<bool>& out, JsonReadContext& context) const;
};

// Save files store enumerations by number; numbers that name no member are refused.
template <typename E>
struct EnumNumberCodec {
  RecordJson Write(E value) const { return RecordJson(static_cast<std::int64_t>(value)); }
  void Read(const ParsedJson& in, E& out, JsonReadContext& context) const {
    if (!in.is_number_integer()) return context.Reject("expected a whole number");
    const auto number =
        in.is_number_unsigned()
            ? static_cast<std::int64_t>(std::min<std::uint64_t>(in.get<std::uint64_t>(), INT64_MAX))
            : in.get<std::int64_t>();
    if (auto value = EnumFromNumber<E>(number)) {
      out = *value;
    } else {
      context.Reject(std::to_string(number) + " names no member");
    }
  }
};

// Authored content names enumeration members.
template <typename E>
struct EnumNameCodec {
  RecordJson Write(E value) const { return RecordJson(std::string(EnumName(value))); }
  void Read(const ParsedJson& in, E& out, JsonReadContext& context) const {
    if (!in.is_string()) return context.Reject("expected a name");
    if (auto value = ParseEnum<E>(in.get_ref<const std::string&>())) {
      out = *value;
    } else {
      context.Reject("unknown name \"" + in.get<std::string>() + "\"");
    }
  }
};

// A value type that describes itself with `static const RecordSchema<...>& Schema()`.
template <typename T>
struct NestedCodec {
  RecordJson Write(const T& value) const { return T::Schema().Write(value); }
  void Read(const ParsedJson& in, T& out, JsonReadContext& context) const {
    if (!in.is_object()) return context.Reject("expected an object");
    T::Schema().Read(out, in, context);
  }
};

// A list of nested values, replaced whole when every element reads cleanly.
template <typename T>
struct NestedListCodec {
  RecordJson Write(const std::vector<T>& values) const {
    RecordJson out = RecordJson::array();
    for (const auto& value : values) out.push_back(T::Schema().Write(value));
    return out;
  }
  void Read(const ParsedJson& in, std::vector<T>& out, JsonReadContext& context) const {
    if (!in.is_array()) return context.Reject("expected an array");
    std::vector<T> values(in.size());
    const size_t errorsBefore = context.Errors().size();
    bool clean = true;
    for (size_t i = 0; i < in.size(); ++i) {
      context.EnterIndex(i);
      if (in[i].is_object()) {
        T::Schema().Read(values[i], in[i], context);
      } else {
        context.Reject("expected an object");
        clean = false;
      }
      context.Leave();
    }
    if (clean && context.Errors().size() == errorsBefore) out = std::move(values);
  }
};

template <typename T>
concept HasSchema = requires {
  T::Schema();
};

template <typename T>
struct DefaultCodecFor;
template <>
struct DefaultCodecFor<std::int32_t> {
  using type = IntCodec;
};
template <>
struct DefaultCodecFor<float> {
  using type = FloatCodec;
};
template <>
struct DefaultCodecFor<bool> {
  using type = BoolCodec;
};
template <>
struct DefaultCodecFor<std::string> {
  using type = StringCodec;
};
template <>
struct DefaultCodecFor<std::vector<bool>> {
  using type = BoolArrayCodec;
};
template <typename E>
requires std::is_enum_v<E>
struct DefaultCodecFor<E> {
  using type = EnumNumberCodec<E>;
};
template <HasSchema T>
struct DefaultCodecFor<T> {
  using type = NestedCodec<T>;
};

template <typename T>
using DefaultCodec = typename DefaultCodecFor<T>::type;

}  // namespace kt
