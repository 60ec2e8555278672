/*
 * Numbers the story's events and pairs each one with its name in a table. Code that works with
 * enumerations generically, such as the typed story operations, reads the names through
 * EnumTraits, so the table decides which words a story may use for an event.
 */
#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// Story events; the names are also the names of the story's blocks. 0 to 11 form the
// tutorial's chain, in the order the tutorial waits for them.
enum class StoryEventType : std::int32_t {
  GameStart = 0,
  Market = 1,
  BoughtItem = 2,
  GiftShop = 3,
  ClosePanel = 4,
  JuiceShop = 5,
  JuiceDone = 6,
  FoodBank = 7,
  FoodBankOpen = 8,
  FoodBankFinished = 9,
  QuizOpen = 10,
  DonationFinished = 11,
  // From here on the events lie outside the tutorial's chain; adding new ones after 22 leaves the
  // numbers 0 to 11 undisturbed.
  QuizFinishedCorrect = 12,
  QuizFinishedWrong = 13,
  ItemPurchase = 14,
  ItemDonated = 15,
  ItemAddedToGallery = 16,
  StarsChanged = 17,
  MiniGameStarted = 18,
  MiniGameFinished = 19,
  JuiceComeNextDay = 20,
  RecycleComeNextDay = 21,
  FinishTutorial = 22,
};

template <>
struct EnumTraits<StoryEventType> {
  using E = StoryEventType;
  // A new event needs a row here as well, because the compiler does not report a missing one and
  // its name would then be unknown to lookups.
  static constexpr EnumEntry<E> list[] = {
      {E::GameStart, "GameStart"},
      {E::Market, "Market"},
      {E::BoughtItem, "BoughtItem"},
      {E::GiftShop, "GiftShop"},
      {E::ClosePanel, "ClosePanel"},
      {E::JuiceShop, "JuiceShop"},
      {E::JuiceDone, "JuiceDone"},
      {E::FoodBank, "FoodBank"},
      {E::FoodBankOpen, "FoodBankOpen"},
      {E::FoodBankFinished, "FoodBankFinished"},
      {E::QuizOpen, "QuizOpen"},
      {E::DonationFinished, "DonationFinished"},
      {E::QuizFinishedCorrect, "QuizFinishedCorrect"},
      {E::QuizFinishedWrong, "QuizFinishedWrong"},
      {E::ItemPurchase, "ItemPurchase"},
      {E::ItemDonated, "ItemDonated"},
      {E::ItemAddedToGallery, "ItemAddedToGallery"},
      {E::StarsChanged, "StarsChanged"},
      {E::MiniGameStarted, "MiniGameStarted"},
      {E::MiniGameFinished, "MiniGameFinished"},
      {E::JuiceComeNextDay, "JuiceComeNextDay"},
      {E::RecycleComeNextDay, "RecycleComeNextDay"},
      {E::FinishTutorial, "FinishTutorial"},
  };
  // The span hides the array's length, so readers can loop over the table of whichever enumeration
  // they are given.
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
