/*
 * Checks and cuts UTF-8 by stepping from one sequence to the next with SequenceLength. On a byte
 * that starts no well-formed sequence IsValid gives up, while CodePointCount and Prefix count it
 * as one character and step one byte, so their loops always end.
 */
#include "engine/platform/Utf8.h"

namespace kt {

size_t Utf8::SequenceLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would begin at U+110000, just past the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a cut-off
  // sequence.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool Utf8::IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

size_t Utf8::CodePointCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const size_t length = SequenceLength(text, i);
    i += length ? length : 1;
  }
  return count;
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
  size_t i = 0;
  for (; i < text.size() && count > 0; --count) {
    const size_t length = SequenceLength(text, i);
    i += length ? length : 1;
  }
  return text.substr(0, i);
}

void Utf8::PopBack(std::string& text) {
  if (text.empty()) return;
  size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4)
    --start;
  // For "a" C3 A9 the loop stops at C3, whose length 2 matches the tail, so both bytes go. For "a"
  // A9 it stops at "a", whose length 1 does not match 2, so only the stray byte goes.
  if (SequenceLength(text, start) != text.size() - start) start = text.size() - 1;
  text.erase(start);
}

}  // namespace kt
