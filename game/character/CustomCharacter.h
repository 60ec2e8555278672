#pragma once
#include <string>
#include <vector>

#include "game/character/TypeOfTab.h"
#include "game/core/GenderType.h"

namespace kt {

// The pictures one gender can wear, a list per part; a choice is stored as its position in the
// list. Every picture covers the same frame, so any five of them drawn over each other line up.
struct CustomCharacter {
  kt::GenderType genderType = kt::GenderType::Boy;
  std::vector<std::string> fullBodies;
  std::vector<std::string> topBodies;
  std::vector<std::string> hair;
  std::vector<std::string> pants;
  std::vector<std::string> shoes;

  // The list of a tab; an empty one for Empty.
  const std::vector<std::string>& Pictures(TypeOfTab tab) const;
};

}  // namespace kt
