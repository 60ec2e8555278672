#include "game/journal/JournalRegistration.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/ActivityTabButton.h"

namespace kt {

void RegisterJournal(Registrations& registrations, ActivityData& journal) {
  using Json = LayoutLoader::Json;
  LayoutLoader& loader = registrations.layouts;
  PlayerData& record = registrations.record;
  loader.Register("activityLog", [&record, &journal](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<ActivityLog>(journal, record);
  });
  loader.Register("activityRowWindow", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& window = object.AddComponent<ActivityRowWindow>();
    window.spacing = load.Number(node, "spacing", window.spacing);
  });
  loader.Register("activityTabButton", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& tab = object.AddComponent<ActivityTabButton>();
    tab.activeSprite = load.Text(node, "activeSprite");
    tab.passiveSprite = load.Text(node, "passiveSprite");
    for (const std::string* picture : {&tab.activeSprite, &tab.passiveSprite}) {
      if (!picture->empty()) load.Reference("picture", *picture);
    }
  });

  InstanceOperations<ActivityLog> log(registrations.operations, "journal");
  log.Register("AddActivity",
               [](ActivityLog& activities, std::string line) { activities.AddActivity(line); });
  log.Register("AddActivity_Arabic",
               [](ActivityLog& activities, std::string line) { activities.AddActivity_Arabic(line); });
}

}  // namespace kt
