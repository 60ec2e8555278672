#pragma once

namespace kt {

struct Registrations;

// The shops, the inventory and the receiving lists. Layout keys:
//   "marketPanel", "giftShopPanel", "familyHousePanel", "orphansShelterPanel":
//                          a building panel's settings ("_type", "DirectionAxis", ...)
//   "inventoryPanel":      a panel's settings ("DirectionAxis", ...)
//   "sellingItems":        {"SellingItemsList": "Market_Sandwich Market_Chips ..."}
//   "marketItemButton", "giftShopItemButton", "itemInventoryButton", "itemBuildingsButton": {}
//   "acquireItemEffect":   {}
void RegisterShops(Registrations& registrations);

}  // namespace kt
