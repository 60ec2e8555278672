#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// What is in front of the town. The value is also the index of the game's template in the
// launcher's list, so the numbers are fixed.
enum class MiniGameType : std::int32_t {
  Animal = 0,
  Food = 1,
  Garbage = 2,
  Education = 3,
  Room = 4,
  Juice = 5,
  Empty = 6,
  Sandwitch = 7,
  IceCream = 8,
  CommunityService = 9,
  Charity = 10,
  Panels = 11,
};

template <>
struct EnumTraits<MiniGameType> {
  using E = MiniGameType;
  static constexpr EnumEntry<E> list[] = {
      {E::Animal, "Animal"},     {E::Food, "Food"},
      {E::Garbage, "Garbage"},   {E::Education, "Education"},
      {E::Room, "Room"},         {E::Juice, "Juice"},
      {E::Empty, "Empty"},       {E::Sandwitch, "Sandwitch"},
      {E::IceCream, "IceCream"}, {E::CommunityService, "CommunityService"},
      {E::Charity, "Charity"},   {E::Panels, "Panels"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
