#pragma once

namespace kt {

struct Registrations;

// The charity's part of a scene. Layout keys:
//   "charityControl":   {}            the charity panel (its parts in CharityControl.h)
//   "communityServices": {}           the community service building's choices
//   "donationAmount":   {"amount"}    the coins a donation button of that panel gives
//   "cityHallPanel":    the keys of "buildingPanel", and {"DonationStep"}
//   "targetCharity":    {"flights"}   the decorations on the map; the path of the flying pictures
void RegisterCharity(Registrations& registrations);

}  // namespace kt
