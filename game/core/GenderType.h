/*
 * Pairs each member's fixed number with its exact name, so the EnumTable lookups can convert
 * either way.
 */
#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

enum class GenderType : std::int32_t {
  Boy = 0,
  Girl = 1,
};

template <>
struct EnumTraits<GenderType> {
  using E = GenderType;
  static constexpr EnumEntry<E> list[] = {{E::Boy, "Boy"}, {E::Girl, "Girl"}};
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
