/*
 * Looks up the picture list behind a tab and hands it out by reference, so nothing is copied.
 */
#include "game/character/CustomCharacter.h"

namespace kt {

const std::vector<std::string>& CustomCharacter::Pictures(TypeOfTab tab) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::string> none;
  switch (tab) {
    case TypeOfTab::FullBody:
      return fullBodies;
    case TypeOfTab::TopBody:
      return topBodies;
    case TypeOfTab::Hair:
      return hair;
    case TypeOfTab::pants:
      return pants;
    case TypeOfTab::Shoes:
      return shoes;
    case TypeOfTab::Empty:
      break;
  }
  return none;
}

}  // namespace kt
