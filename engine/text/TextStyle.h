#pragma once
#include <string>

namespace kt {

enum class TextAlignment { Left, Center, Right };
// Auto takes the direction of each paragraph's first strong character.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// Everything besides the text itself that decides a layout.
struct TextStyle {
  std::string family = "sans";
  int pixelSize = 40;
  TextAlignment align = TextAlignment::Left;
  TextDirection direction = TextDirection::Auto;
  bool wrap = false;
  float boxWidth = 0;  // wrapping and alignment width, in pixels

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace kt
