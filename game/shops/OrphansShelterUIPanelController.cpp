/*
 * Supplies the player's donated items to the receiving panel, or null without a game manager.
 */
#include "game/shops/OrphansShelterUIPanelController.h"

#include "game/core/GameManager.h"

namespace kt {

const ItemHolder* OrphansShelterUIPanelController::Holder() const {
  return GameManager::Instance ? &GameManager::Instance->PlayerData->PlayerDonatedItems() : nullptr;
}

}  // namespace kt
