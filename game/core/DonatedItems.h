#pragma once
#include "game/core/ItemHolder.h"

namespace kt {

// Items given to the orphans' shelter.
class DonatedItems : public ItemHolder {};

}  // namespace kt
