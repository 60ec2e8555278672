/*
 * Makes the progress components available to layouts and the tracker's methods available as named
 * operations. Each field table pairs a layout key with a member of its component and a converter
 * for the value, and RegisterProgress hands these tables to the component registry. The tracker is
 * also given a factory that passes it the shared level tables, which listeners reach through
 * ProgressionListener::Tables.
 */
#include "game/progress/ProgressRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/progress/BuildingProgressionListener.h"
#include "game/progress/DonationProgressionListener.h"
#include "game/progress/GiftsShopProgressionListener.h"
#include "game/progress/GradientValue.h"
#include "game/progress/HealthBar.h"
#include "game/progress/HudManager.h"
#include "game/progress/MarketProgressionListener.h"
#include "game/progress/ProgressionTables.h"
#include "game/progress/ProgressionTracker.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"

namespace kt {
namespace {

const ComponentFields<StarsManager>& StarsFields() {
  // A function-local static is built at the first call and lives until the program ends, so the
  // returned reference stays valid after registration.
  static const auto fields =
      ComponentFields<StarsManager>().Field("coinsTarget", &StarsManager::coinsTargetPath, TextValue{});
  return fields;
}

const ComponentFields<HudManager>& HudFields() {
  // The keys are the names that layouts carry, so renaming one cuts off the layouts that use it,
  // while a member can be renamed freely.
  static const auto fields = ComponentFields<HudManager>()
                                 .Field("dayColor", &HudManager::dayColor, GradientValue{})
                                 .Field("sunPicture", &HudManager::sunPicture, TextValue{"picture"})
                                 .Field("moonPicture", &HudManager::moonPicture, TextValue{"picture"})
                                 .Field("nightMode", &HudManager::nightModePath, TextValue{})
                                 .Field("lights", &HudManager::lightsPath, TextValue{})
                                 .Field("updateDayOnRollover", &HudManager::updateDayOnRollover, BoolValue{});
  return fields;
}

const ComponentFields<HealthBar>& BarFields() {
  static const auto fields =
      ComponentFields<HealthBar>().Field("dimmedColor", &HealthBar::dimmedColor, ColorValue{});
  return fields;
}

const ComponentFields<ProgressionTracker>& TrackerFields() {
  // Both fields hold paths, not buttons; the tracker looks the buttons up in FindButtons when its
  // instance is created.
  static const auto fields =
      ComponentFields<ProgressionTracker>()
          .Field("buildings", &ProgressionTracker::buildingsPath, TextValue{})
          .Field("communityService", &ProgressionTracker::communityServicePath, TextValue{});
  return fields;
}

const ComponentFields<BuildingProgressionListener>& BuildingListenerFields() {
  // This is a member of the listener, separate from the tracker's field with the same key; setting
  // one does not set the other.
  static const auto fields = ComponentFields<BuildingProgressionListener>().Field(
      "buildings", &BuildingProgressionListener::buildingsPath, TextValue{});
  return fields;
}

}  // namespace

void RegisterProgress(Registrations& registrations, std::shared_ptr<const ProgressionTables> tables) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<StarsManager>("starsManager", StarsFields());
  components.Register<SingleStar>("singleStar");
  components.Register<HudManager>("hudManager", HudFields());
  components.Register<HealthBar>("healthBar", BarFields());
  // The factory captures the shared pointer by value, so the tables live at least as long as the
  // registered factory, and each tracker it makes shares them. With the default null,
  // ProgressionListener::Tables falls back to empty tables.
  components.Register<ProgressionTracker>("progressionTracker", TrackerFields(),
                                          [tables](GameObject& object) -> ProgressionTracker& {
                                            auto& tracker = object.AddComponent<ProgressionTracker>();
                                            tracker.tables = tables;
                                            return tracker;
                                          });
  components.Register<BuildingProgressionListener>("buildingProgressionListener", BuildingListenerFields());
  components.Register<MarketProgressionListener>("marketProgressionListener");
  components.Register<GiftsShopProgressionListener>("giftsShopProgressionListener");
  components.Register<DonationProgressionListener>("donationProgressionListener");
  // The text in each call is the name the operation is known by, so it has to stay the same when
  // the method behind it is renamed.
  InstanceOperations<ProgressionTracker> tracker(registrations.operations, "progression tracker");
  tracker.Register("UnlockNextBuilding", &ProgressionTracker::UnlockNextBuilding);
  tracker.Register("UnlockEveryBuilding", &ProgressionTracker::UnlockEveryBuilding);
  tracker.Register("UnlockFoodBank", &ProgressionTracker::UnlockFoodBank);
  tracker.Register("UnlockAnimal", &ProgressionTracker::UnlockAnimal);
  tracker.Register("UnlockDonation", &ProgressionTracker::UnlockDonation);
  tracker.Register("DelayedFoodBankTutorial", &ProgressionTracker::DelayedFoodBankTutorial);
  tracker.Register("ForceOpenFoodBankStory", &ProgressionTracker::ForceOpenFoodBankStory);
}

}  // namespace kt
