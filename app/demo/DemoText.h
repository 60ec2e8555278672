#pragma once
#include <string>

namespace kt {

// Every text of the demo screen in both languages.
struct DemoText {
  std::string title;
  std::string taps;  // {0} is the number of taps
  std::string tapMe;
  std::string dragHint;
  std::string dropped;
  std::string dialCaption;
  std::string language;  // the button that switches to the other language
  std::string story;
  std::string unlocked;  // a story operation reached the game

  static const DemoText& English();
  static const DemoText& Arabic();
};

}  // namespace kt
