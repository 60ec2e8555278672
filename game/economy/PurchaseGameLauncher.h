#pragma once
#include <string>

#include "game/core/ItemCategory.h"

namespace kt {

// What the transaction manager needs of the mini-game launcher: playing an item's game before
// the item is bought. The launcher calls TransactionManager::CompleteGamePurchase when the game
// ends in success, and nothing when it does not.
class PurchaseGameLauncher {
 public:
  virtual ~PurchaseGameLauncher() = default;
  // False when it has no such game, and the item is then sold without one.
  virtual bool LaunchMiniGame(const std::string& miniGame, ItemCategory category) = 0;
};

}  // namespace kt
