#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// The customisation screen's tabs, one per part of the character; Empty is no tab shown.
enum class TypeOfTab : std::int32_t {
  TopBody = 0,
  Hair = 1,
  pants = 2,
  Shoes = 3,
  FullBody = 4,
  Empty = 5,
};

template <>
struct EnumTraits<TypeOfTab> {
  using E = TypeOfTab;
  static constexpr EnumEntry<E> list[] = {{E::TopBody, "TopBody"},   {E::Hair, "Hair"},
                                          {E::pants, "pants"},       {E::Shoes, "Shoes"},
                                          {E::FullBody, "FullBody"}, {E::Empty, "Empty"}};
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

// The five parts, in the order they are drawn: the body first, the hair over everything.
inline constexpr TypeOfTab kCharacterParts[] = {TypeOfTab::FullBody, TypeOfTab::pants, TypeOfTab::Shoes,
                                                TypeOfTab::TopBody, TypeOfTab::Hair};

}  // namespace kt
