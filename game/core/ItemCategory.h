/*
 * Defines the purchasable categories and the table that pairs each with its text name. The numbers
 * run without gaps from 0 to 17, so code such as ItemList::Parse can use a category as an array
 * index. None lies outside that range and marks the absence of an item.
 */
#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// Everything the player can buy. The numbers are stored in the save file; the names reach the
// story and the backend's user data.
enum class ItemCategory : std::int32_t {
  None = -1,
  Market_Sandwich = 0,
  Market_Chocolate = 1,
  Market_Chips = 2,
  Market_IceCream = 3,
  Market_CottonCandy = 4,
  Market_Juice = 5,
  Market_ColoringBook = 6,
  Market_TicTacToeGameBoard = 7,
  Market_Book = 8,
  Market_Balloons = 9,
  Market_BuildingBlocks = 10,
  Giftshop_Gameboy = 11,
  Giftshop_Bicycle = 12,
  Giftshop_Console = 13,
  Giftshop_Clothes = 14,
  Giftshop_MusicalInstruments = 15,
  Giftshop_Scooter = 16,
  // The highest number is one less than kItemCategoryCount. A category added after it needs that
  // count raised and a row in the name table below, or ItemList::Parse will refuse it.
  Giftshop_Doll = 17,
};

// The categories an item can have, None excluded.
inline constexpr int kItemCategoryCount = 18;

template <>
struct EnumTraits<ItemCategory> {
  using E = ItemCategory;
  // None has a row too, so code that needs a real item must exclude it separately.
  static constexpr EnumEntry<E> list[] = {
      {E::None, "None"},
      {E::Market_Sandwich, "Market_Sandwich"},
      {E::Market_Chocolate, "Market_Chocolate"},
      {E::Market_Chips, "Market_Chips"},
      {E::Market_IceCream, "Market_IceCream"},
      {E::Market_CottonCandy, "Market_CottonCandy"},
      {E::Market_Juice, "Market_Juice"},
      {E::Market_ColoringBook, "Market_ColoringBook"},
      {E::Market_TicTacToeGameBoard, "Market_TicTacToeGameBoard"},
      {E::Market_Book, "Market_Book"},
      {E::Market_Balloons, "Market_Balloons"},
      {E::Market_BuildingBlocks, "Market_BuildingBlocks"},
      {E::Giftshop_Gameboy, "Giftshop_Gameboy"},
      {E::Giftshop_Bicycle, "Giftshop_Bicycle"},
      {E::Giftshop_Console, "Giftshop_Console"},
      {E::Giftshop_Clothes, "Giftshop_Clothes"},
      {E::Giftshop_MusicalInstruments, "Giftshop_MusicalInstruments"},
      {E::Giftshop_Scooter, "Giftshop_Scooter"},
      {E::Giftshop_Doll, "Giftshop_Doll"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
