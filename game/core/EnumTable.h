#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace kt {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised next to each enumeration whose names reach text (content files, the story, the
// backend): `static constexpr std::span<const EnumEntry<E>> entries`.
template <typename E>
struct EnumTraits;

template <typename E>
constexpr bool IsDefined(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return true;
  }
  return false;
}

// The member's name letter for letter, or "" for a value that names no member.
template <typename E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

template <typename E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// A stored number turned into a member, refusing numbers that name none.
template <typename E>
constexpr std::optional<E> EnumFromNumber(std::int64_t number) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
  }
  return std::nullopt;
}

}  // namespace kt
