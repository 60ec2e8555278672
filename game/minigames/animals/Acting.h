#pragma once
#include <cstdint>

namespace kt {

// What a character is doing, as its animation shows it.
enum class Acting : std::int32_t {
  Eat = 0,
  Eat2 = 1,
  Idle = 2,
  Idle2 = 3,
  Jump = 4,
  Jump2 = 5,
  Sleep = 6,
  Sleep2 = 7,
  Walk = 8,
  Walk2 = 9,
};

}  // namespace kt
