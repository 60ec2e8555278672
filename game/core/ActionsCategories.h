#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// The three values of the game; Empty marks "no value".
enum class ActionsCategories : std::int32_t {
  Joy = 0,
  Community_Engagement = 10,
  Financial_Awareness = 20,
  Empty = 30,
};

template <>
struct EnumTraits<ActionsCategories> {
  using E = ActionsCategories;
  static constexpr EnumEntry<E> list[] = {
      {E::Joy, "Joy"},
      {E::Community_Engagement, "Community_Engagement"},
      {E::Financial_Awareness, "Financial_Awareness"},
      {E::Empty, "Empty"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
