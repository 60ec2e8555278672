#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kt {

// Star amounts as the journal stores and shows them: the shortest decimal text that reads back
// as the same single-precision number (0.5 as "0.5", 1 as "1").
class StarAmountText {
 public:
  static std::string Format(float amount);
  // The whole text must be a number; nullopt otherwise.
  static std::optional<float> Parse(std::string_view text);
};

}  // namespace kt
