/*
 * Clears the record's six quiz flags in memory on the first frame, without saving, and does
 * nothing without a game manager.
 */
#include "game/core/StartGamePreset.h"

#include "game/core/GameManager.h"

namespace kt {

void StartGamePreset::OnFirstFrame() {
  if (!GameManager::Instance) return;
  kt::PlayerData& record = *GameManager::Instance->PlayerData;
  record.fifthQuiz = false;
  record.sixthQuiz = false;
  record.firstQuiz = false;
  record.secQuiz = false;
  record.thirQuiz = false;
  record.forthQuiz = false;
}

}  // namespace kt
