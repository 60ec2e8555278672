/*
 * Hides its object on being shown until the record's index exceeds its own, so step 5 needs 6;
 * without a record nothing is hidden.
 */
#include "game/story/HideButtonIfTutorial.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"

namespace kt {

void HideButtonIfTutorial::OnShown() {
  if (!playerData && GameManager::Instance) playerData = GameManager::Instance->PlayerData;
  if (playerData && tutorialIndex >= playerData->tutorialIndex) Owner().SetActive(false);
}

}  // namespace kt
