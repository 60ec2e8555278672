#include "game/minigames/MiniGameMode.h"

namespace kt {

MiniGameType MiniGameMode::gameType = MiniGameType::Empty;

}  // namespace kt
