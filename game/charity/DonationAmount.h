#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace kt {

// The coins a donation button of the charity panel gives.
class DonationAmount : public Component {
 public:
  std::int32_t amount = 0;
};

}  // namespace kt
