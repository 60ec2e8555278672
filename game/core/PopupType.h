#pragma once
#include <cstdint>

namespace kt {

// The panels of the popup overlay.
enum class PopupType : std::int32_t {
  Loading = 0,
  Success = 1,
  Failed = 2,
};

}  // namespace kt
