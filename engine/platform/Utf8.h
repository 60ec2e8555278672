#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// UTF-8 helpers for text that comes from files, the keyboard or the network.
class Utf8 {
 public:
  // Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most
  // U+10FFFF.
  static bool IsValid(std::string_view text);
  // Byte length of the well-formed sequence starting at text[at], or 0 when none starts there.
  static size_t SequenceLength(std::string_view text, size_t at);
  // Number of code points of valid text.
  static size_t CodePointCount(std::string_view text);
  // The first `count` code points of valid text.
  static std::string_view Prefix(std::string_view text, size_t count);
  // Removes the last code point (never leaves half a sequence).
  static void PopBack(std::string& text);
};

}  // namespace kt
