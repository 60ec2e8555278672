/*
 * Converts star amounts to and from text without regard to the locale.
 */
#include "game/journal/StarAmountText.h"

#include <charconv>

namespace kt {

std::string StarAmountText::Format(float amount) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, amount);
  return std::string(text, result.ptr);
}

std::optional<float> StarAmountText::Parse(std::string_view text) {
  float amount = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, amount);
  // Text such as "5x" yields 5 but stops before the end, so it is refused, as is empty text.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return amount;
}

}  // namespace kt
