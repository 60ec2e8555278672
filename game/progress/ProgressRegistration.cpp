#include "game/progress/ProgressRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/progress/GradientValue.h"
#include "game/progress/HealthBar.h"
#include "game/progress/HudManager.h"
#include "game/progress/ProgressionTracker.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"

namespace kt {
namespace {

const ComponentFields<StarsManager>& StarsFields() {
  static const auto fields =
      ComponentFields<StarsManager>().Field("coinsTarget", &StarsManager::coinsTargetPath, TextValue{});
  return fields;
}

const ComponentFields<HudManager>& HudFields() {
  static const auto fields = ComponentFields<HudManager>()
                                 .Field("dayColor", &HudManager::dayColor, GradientValue{})
                                 .Field("sunPicture", &HudManager::sunPicture, TextValue{"picture"})
                                 .Field("moonPicture", &HudManager::moonPicture, TextValue{"picture"})
                                 .Field("updateDayOnRollover", &HudManager::updateDayOnRollover, BoolValue{});
  return fields;
}

const ComponentFields<HealthBar>& BarFields() {
  static const auto fields =
      ComponentFields<HealthBar>().Field("dimmedColor", &HealthBar::dimmedColor, ColorValue{});
  return fields;
}

}  // namespace

void RegisterProgress(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<StarsManager>("starsManager", StarsFields());
  components.Register<SingleStar>("singleStar");
  components.Register<HudManager>("hudManager", HudFields());
  components.Register<HealthBar>("healthBar", BarFields());
  components.Register<ProgressionTracker>("progressionTracker");
  InstanceOperations<ProgressionTracker> tracker(registrations.operations, "progression tracker");
  tracker.Register("UnlockNextBuilding", &ProgressionTracker::UnlockNextBuilding);
  tracker.Register("UnlockFoodBank", &ProgressionTracker::UnlockFoodBank);
  tracker.Register("UnlockAnimal", &ProgressionTracker::UnlockAnimal);
  tracker.Register("UnlockDonation", &ProgressionTracker::UnlockDonation);
  tracker.Register("DelayedFoodBankTutorial", &ProgressionTracker::DelayedFoodBankTutorial);
  tracker.Register("ForceOpenFoodBankStory", &ProgressionTracker::ForceOpenFoodBankStory);
}

}  // namespace kt
