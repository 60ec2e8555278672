/*
 * Ends a play in fixed order: the mode is emptied, then listeners are told.
 */
#include "game/minigames/MiniGameBase.h"

#include "game/minigames/MiniGameMode.h"

namespace kt {

void MiniGameBase::FinishGame(GameEndStat gameEndStat) {
  MiniGameMode::Set(*this, MiniGameType::Empty);
  OnGameFinished.Raise(gameEndStat);
}

}  // namespace kt
