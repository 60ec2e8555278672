/*
 * Ties each effect's number to its sound name, so that code can play by number while layouts and
 * the sound library work with names.
 */
#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// The effects, by their place in the effect list; the names are the sound names.
enum class AudioEnum : std::int32_t {
  building = 0,
  all = 1,
  exit = 2,
  buy = 3,
  timer = 4,
  bin = 5,
  correctAnswer = 6,
  wrongAnswer = 7,
  EndPanel = 8,
  GameStart = 9,
  blender = 10,
  starGain = 11,
  donationHappy = 12,
  NewDay = 13,
};

template <>
struct EnumTraits<AudioEnum> {
  using E = AudioEnum;
  // Keep the rows in the order of the values. AudioControl fills its clip list by walking them and
  // then indexes it by value: buy is 3, so it must be the fourth row.
  static constexpr EnumEntry<E> list[] = {
      {E::building, "building"},
      {E::all, "all"},
      {E::exit, "exit"},
      {E::buy, "buy"},
      {E::timer, "timer"},
      {E::bin, "bin"},
      {E::correctAnswer, "correctAnswer"},
      {E::wrongAnswer, "wrongAnswer"},
      {E::EndPanel, "EndPanel"},
      {E::GameStart, "GameStart"},
      {E::blender, "blender"},
      {E::starGain, "starGain"},
      {E::donationHappy, "donationHappy"},
      {E::NewDay, "NewDay"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
