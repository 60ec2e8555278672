/*
 * Gives each kind of building a fixed number and pairs it with its text name, so that code can go
 * between the two through EnumTraits. Scene data holds these values, so an existing number must
 * keep its meaning.
 */
#pragma once
#include <cstdint>
#include <span>

#include "game/core/EnumTable.h"

namespace kt {

// Stored in scene data and used as keys, so the numbers are fixed (there is no 70).
enum class BuildingType : std::int32_t {
  Family_House = 0,
  Gift_Shop = 10,
  Market = 20,
  Orphans_Shelter = 30,
  City_Hall = 40,
  Community_Service = 50,
  Education = 60,
  RecycleBooth = 80,
  KidRoom = 90,
  Animals = 100,
  JuiceShop = 110,
};

template <>
struct EnumTraits<BuildingType> {
  using E = BuildingType;
  // Written by hand beside the enum, and the compiler does not compare the two, so a new
  // enumerator needs its own entry here.
  static constexpr EnumEntry<E> list[] = {
      {E::Family_House, "Family_House"},
      {E::Gift_Shop, "Gift_Shop"},
      {E::Market, "Market"},
      {E::Orphans_Shelter, "Orphans_Shelter"},
      {E::City_Hall, "City_Hall"},
      {E::Community_Service, "Community_Service"},
      {E::Education, "Education"},
      {E::RecycleBooth, "RecycleBooth"},
      {E::KidRoom, "KidRoom"},
      {E::Animals, "Animals"},
      {E::JuiceShop, "JuiceShop"},
  };
  // Takes its length from the array, so an added entry is covered without a count to update.
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
