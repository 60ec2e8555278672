/*
 * Supplies the panel with the player's gallery items, or null without a GameManager.
 */
#include "game/shops/FamilyHouseUIPanelController.h"

#include "game/core/GameManager.h"

namespace kt {

const ItemHolder* FamilyHouseUIPanelController::Holder() const {
  return GameManager::Instance ? &GameManager::Instance->PlayerData->PlayerGalleryItems() : nullptr;
}

}  // namespace kt
