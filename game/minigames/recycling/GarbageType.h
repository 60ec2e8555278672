#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// The kinds of garbage, each with its own recycle bin.
enum class GarbageType : std::int32_t {
  blastic = 0,
  paper = 1,
  organic = 2,
  glass = 3,
  Metal = 4,
};

template <>
struct EnumTraits<GarbageType> {
  using E = GarbageType;
  static constexpr EnumEntry<E> list[] = {
      {E::blastic, "blastic"}, {E::paper, "paper"}, {E::organic, "organic"},
      {E::glass, "glass"},     {E::Metal, "Metal"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
