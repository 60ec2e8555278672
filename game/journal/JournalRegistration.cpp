/*
 * Registers the journal's components by layout key and its two story operations by name.
 * ActivityLog gets a factory because its constructor needs the journal and the record; the other
 * two are registered with only a table that ties layout keys to their members.
 */
#include "game/journal/JournalRegistration.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/ActivityTabButton.h"

namespace kt {
namespace {

const ComponentFields<ActivityRowWindow>& RowWindowFields() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // after registration.
  static const auto fields =
      ComponentFields<ActivityRowWindow>().Field("spacing", &ActivityRowWindow::spacing, FloatValue{0, 1000});
  return fields;
}

const ComponentFields<ActivityTabButton>& TabFields() {
  static const auto fields =
      ComponentFields<ActivityTabButton>()
          .Field("activeSprite", &ActivityTabButton::activeSprite, TextValue{"picture"})
          .Field("passiveSprite", &ActivityTabButton::passiveSprite, TextValue{"picture"});
  return fields;
}

}  // namespace

void RegisterJournal(Registrations& registrations, ActivityData& journal) {
  ComponentRegistry& components = registrations.layouts.Components();
  PlayerData& record = registrations.record;
  // Both captures are references to the caller's objects, not to locals here, so the factory still
  // works after this function returns.
  components.Register<ActivityLog>("activityLog", [&record, &journal](GameObject& object) -> ActivityLog& {
    return object.AddComponent<ActivityLog>(journal, record);
  });
  components.Register<ActivityRowWindow>("activityRowWindow", RowWindowFields());
  components.Register<ActivityTabButton>("activityTabButton", TabFields());

  InstanceOperations<ActivityLog> log(registrations.operations, "journal");
  log.Register("AddActivity",
               [](ActivityLog& activities, std::string line) { activities.AddActivity(line); });
  log.Register("AddActivity_Arabic",
               [](ActivityLog& activities, std::string line) { activities.AddActivity_Arabic(line); });
}

}  // namespace kt
