#pragma once

namespace kt {

struct Registrations;

// The stars', the HUD's and the wellbeing's part of a scene. Layout keys (values not given keep
// the component's defaults):
//   "starsManager":  {"coinsTarget"}   the path of the coin counter beside the stars
//   "progressionTracker": {}               the unlocks and the food-bank wait
//   "singleStar":    {}
//   "hudManager":    {"dayColor", "sunPicture", "moonPicture", "updateDayOnRollover"}
//                    dayColor a list of keys [{"time": 0.5, "color": "#FF9A5C40"}, ...]
//   "healthBar":     {"dimmedColor"}   a colour like "#8C8C8CB3"
// Story operations, on the live progression tracker: UnlockNextBuilding(), UnlockFoodBank(),
// UnlockAnimal(), UnlockDonation(), DelayedFoodBankTutorial(), ForceOpenFoodBankStory().
void RegisterProgress(Registrations& registrations);

}  // namespace kt
