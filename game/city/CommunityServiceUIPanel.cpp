/*
 * Opening the panel sets the community-service mode after the base panel has opened, and
 * ResetBuilding empties the mode before letting the clock go.
 */
#include "game/city/CommunityServiceUIPanel.h"

#include "engine/scene/GameObject.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void CommunityServiceUIPanel::Open() {
  BuildingsBaseUIPanel::Open();
  Owner().SetActive(true);
  MiniGameMode::Set(*this, MiniGameType::CommunityService);
}

void CommunityServiceUIPanel::ResetBuilding() {
  MiniGameMode::Set(*this, MiniGameType::Empty);
  TimeManager::SetStopped(false);
}

}  // namespace kt
