#pragma once
#include <string>

namespace kt {

// One food of the shelf, or one wanted card (shelf set).
struct FoodData {
  std::string image;
  // Unique among the shelf's foods of one box.
  int foodType = 0;
  // Pieces of this kind still wanted; 0 for kinds no card asks for, and below 0 past the ask.
  int counter = 0;
  // On a card: pieces of its kind put in the box so far.
  int track = 0;
  // Pieces of this kind put in the box so far, carried from each food to its replacement.
  int timesCollected = 0;
  bool collected = false;
  bool target = false;
  bool shelf = false;
};

}  // namespace kt
