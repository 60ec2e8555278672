#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace kt {

// The seasons and occasions the town can be dressed for.
enum class ThemeType : std::int32_t {
  Default = 0,
  Ramadan = 1,
  Eid = 2,
  Christmas = 3,
  SavingDay = 4,
};

// The theme a title-data text names, compared exactly; nullopt for "Default" and every other
// text, which change nothing.
inline std::optional<ThemeType> ThemeTypeOf(std::string_view text) {
  if (text == "Ramadan") return ThemeType::Ramadan;
  if (text == "Eid") return ThemeType::Eid;
  if (text == "Christmas") return ThemeType::Christmas;
  if (text == "SavingDay") return ThemeType::SavingDay;
  return std::nullopt;
}

}  // namespace kt
