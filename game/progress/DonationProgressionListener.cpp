/*
 * Sets the charity goal by walking the donation table and letting each reached entry overwrite the
 * one before, so the entries must run from the lowest level to the highest; without a game manager
 * nothing is written.
 */
#include "game/progress/DonationProgressionListener.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/progress/ProgressionLevel.h"
#include "game/progress/ProgressionTables.h"

namespace kt {

void DonationProgressionListener::ControlCategories(int level, float fractionLevel) {
  if (!GameManager::Instance) return;
  const ProgressionTables& tables = Tables();
  int goal = tables.firstDonationTarget;
  for (const DonationLevel& entry : tables.donation) {
    if (ProgressionLevel::Reached(entry.targetLevels, level, fractionLevel)) goal = entry.targetDonation;
  }
  GameManager::Instance->PlayerData->SetTargetDonation(goal);
}

}  // namespace kt
