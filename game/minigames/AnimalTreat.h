#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// What a pet is given in the animal care game.
enum class AnimalTreat : std::int32_t {
  None = 0,
  Balls = 1,
  Fish = 2,
  Bones = 3,
};

template <>
struct EnumTraits<AnimalTreat> {
  using E = AnimalTreat;
  static constexpr EnumEntry<E> list[] = {
      {E::None, "None"},
      {E::Balls, "Balls"},
      {E::Fish, "Fish"},
      {E::Bones, "Bones"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
