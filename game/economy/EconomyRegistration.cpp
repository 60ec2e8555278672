/*
 * Registers the transaction manager for layout files and opens five of its operations to stories
 * by name.
 */
#include "game/economy/EconomyRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/economy/TransactionManager.h"

namespace kt {

void RegisterEconomy(Registrations& registrations) {
  registrations.layouts.Components().Register<TransactionManager>("transactionManager");
  InstanceOperations<TransactionManager> transactions(registrations.operations, "transaction manager");
  transactions.Register("BuyItem", &TransactionManager::BuyItem);
  transactions.Register("GetItemToPlayer", &TransactionManager::GetItemToPlayer);
  // The lambda fixes the operation to one argument, the category, and returns nothing.
  // AddDonationItem below is wrapped the same way.
  transactions.Register("AddGalleryItem", [](TransactionManager& manager, ItemCategory category) {
    manager.AddGalleryItem(category);
  });
  transactions.Register("AddDonationItem", [](TransactionManager& manager, ItemCategory category) {
    manager.AddDonationItem(category);
  });
  transactions.Register("MakeCoinsDonation", &TransactionManager::MakeCoinsDonation);
}

}  // namespace kt
