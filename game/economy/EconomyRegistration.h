#pragma once

namespace kt {

struct Registrations;

// The economy's part of a scene. Layout keys:
//   "transactionManager":  {}   the one transaction manager, with the mini-game launcher beside it
// Story operations, on the live transaction manager: BuyItem(category), GetItemToPlayer(category),
// AddGalleryItem(category), AddDonationItem(category), MakeCoinsDonation(int).
void RegisterEconomy(Registrations& registrations);

}  // namespace kt
