#pragma once
#include "game/minigames/MiniGameType.h"

namespace kt {

// The one process-wide answer to "is the town free?": Empty while nothing is open, Panels while
// a building panel or a menu is, or the running mini-game's value. The day rollover, the cars
// and the map drag act only while it is Empty.
class MiniGameMode {
 public:
  // Starts as Empty, so a town that nobody has opened anything in yet counts as free.
  static MiniGameType gameType;
};

}  // namespace kt
