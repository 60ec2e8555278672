/*
 * Connects the town's two buttons and its keys to the pause menu, journal and test stars.
 * OnCreated makes every connection and keeps it in subscriptions_, so they last as long as the
 * component.
 */
#include "game/town/TownShell.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenParts.h"
#include "game/daycycle/PauseMenu.h"
#include "game/journal/ActivityLog.h"
#include "game/progress/StarsManager.h"

namespace kt {

void TownShell::OnCreated() {
  const ScreenParts parts(Owner(), "TownShell");
  subscriptions_.push_back(parts.OnClick(kPauseButton, [this] {
    // Looked up at each click, so a menu that is absent makes the click do nothing.
    if (GameObject* menu = Owner().Find(kPauseMenu)) menu->SetActive(true);
  }));
  subscriptions_.push_back(parts.OnClick(kJournalButton, [] {
    if (ActivityLog::Instance) ActivityLog::Instance->Open();
  }));
  // Without a scene there is no input system; the buttons still work, the keys do not.
  if (!GetScene()) return;
  subscriptions_.push_back(GetScene()->System<InputSystem>().OnKey.Subscribe([this](const std::string& key) {
    if (key == kPauseKey) {
      GameObject* object = Owner().Find(kPauseMenu);
      if (PauseMenu* menu = object ? object->GetComponent<PauseMenu>() : nullptr) menu->Toggle();
    } else if (key == kTestStarsKey && developerKeys_ && StarsManager::Instance) {
      StarsManager::Instance->GiveTestStars();
    }
  }));
}

}  // namespace kt
