/*
 * Teaches the layout loader to build the journal's components from their layout keys. The
 * functions given to the loader hold references to the record and the journal, so both must live
 * for as long as the loader may call them.
 */
#include "game/journal/JournalComponents.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/ActivityTabButton.h"

namespace kt {

void JournalComponents::Register(LayoutLoader& loader, PlayerData& record, ActivityData& journal) {
  using Json = LayoutLoader::Json;
  loader.Register("activityLog", [&record, &journal](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<ActivityLog>(journal, record);
  });
  loader.Register("activityRowWindow", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& window = object.AddComponent<ActivityRowWindow>();
    // The window's own value is the fallback, so a node without "spacing" keeps 12.
    window.spacing = load.Number(node, "spacing", window.spacing);
  });
  loader.Register("activityTabButton", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& tab = object.AddComponent<ActivityTabButton>();
    tab.activeSprite = load.Text(node, "activeSprite");
    tab.passiveSprite = load.Text(node, "passiveSprite");
  });
}

}  // namespace kt
