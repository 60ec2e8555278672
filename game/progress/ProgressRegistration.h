#pragma once
#include <memory>

namespace kt {

class ProgressionTables;
struct Registrations;

// The stars', the HUD's and the wellbeing's part of a scene. Layout keys (values not given keep
// the component's defaults):
//   "starsManager":  {"coinsTarget"}   the path of the coin counter beside the stars
//   "progressionTracker": {"buildings", "communityService"}   the unlocks, the food-bank wait and
//                    the level tables; the paths of the objects whose children are the building
//                    buttons and the three community-service buttons
//   "buildingProgressionListener": {"buildings"}   the day by day lock of the building buttons
//   "marketProgressionListener", "giftsShopProgressionListener", "donationProgressionListener": {}
// A game adds a listener of its own by deriving it from ProgressionListener and registering its
// layout key in its own registration; the tracker takes it when it is shown.
//   "singleStar":    {}
//   "hudManager":    {"dayColor", "sunPicture", "moonPicture", "updateDayOnRollover", "nightMode", "lights"}
//                    nightMode and lights paths of the tint and the street lights
//                    dayColor a list of keys [{"time": 0.5, "color": "#FF9A5C40"}, ...]
//   "healthBar":     {"dimmedColor"}   a colour like "#8C8C8CB3"
// Story operations, on the live progression tracker: UnlockNextBuilding(), UnlockFoodBank(),
// UnlockAnimal(), UnlockDonation(), DelayedFoodBankTutorial(), ForceOpenFoodBankStory().
void RegisterProgress(Registrations& registrations,
                      std::shared_ptr<const ProgressionTables> tables = nullptr);

}  // namespace kt
