#pragma once
#include <cstdint>

namespace kt {

// The three values stars are counted in. The quizzes name them by number.
enum class StarType : std::int32_t {
  joy = 0,
  community = 1,
  Finantial = 2,
};

}  // namespace kt
