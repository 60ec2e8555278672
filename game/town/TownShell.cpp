#include "game/town/TownShell.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/journal/ActivityLog.h"
#include "game/progress/StarsManager.h"

namespace kt {
namespace {

Button* FindButton(GameObject& under, const char* path) {
  GameObject* object = under.Find(path);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) Log::Warning(std::string("The town has no button ") + path);
  return button;
}

}  // namespace

void TownShell::OnCreated() {
  if (Button* pause = FindButton(Owner(), kPauseButton)) {
    subscriptions_.push_back(pause->OnClick.Subscribe([this] {
      if (GameObject* menu = Owner().Find(kPauseMenu)) menu->SetActive(true);
    }));
  }
  if (Button* journal = FindButton(Owner(), kJournalButton)) {
    subscriptions_.push_back(journal->OnClick.Subscribe([] {
      if (ActivityLog::Instance) ActivityLog::Instance->Open();
    }));
  }
  if (developerKeys_ && GetScene()) {
    subscriptions_.push_back(GetScene()->System<InputSystem>().OnKey.Subscribe([](const std::string& key) {
      if (key == kTestStarsKey && StarsManager::Instance) StarsManager::Instance->GiveTestStars();
    }));
  }
}

}  // namespace kt
