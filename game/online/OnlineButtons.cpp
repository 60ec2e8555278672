/*
 * Keeps the online buttons in step with the sign-in. OnCreated wires each button to its screen and
 * listens for a successful sign-in; OnFirstFrame sets the starting state, which also covers a
 * sign-in already done by then.
 */
#include "game/online/OnlineButtons.h"

#include "engine/scene/Ref.h"
#include "engine/ui/ScreenParts.h"
#include "game/online/BackendManager.h"

namespace kt {

void OnlineButtons::OnCreated() {
  const ScreenParts parts(Owner(), "OnlineButtons");
  for (const auto& [button, screen] :
       {std::pair{"FriendsButton", "Friends"}, std::pair{"LeaderboardButton", "Leaderboard"}}) {
    // Captured by value and checked at the click, since the screen may be absent.
    Ref<GameObject> opened = parts.Find<GameObject>(screen);
    subscriptions_.push_back(parts.OnClick(button, [opened] {
      if (opened) opened->SetActive(true);
    }));
  }
  if (BackendManager* backend = BackendManager::Instance) {
    subscriptions_.push_back(backend->OnBackendAuthSucceeded.Subscribe([this] { ShowButtons(true); }));
  }
}

void OnlineButtons::OnFirstFrame() {
  ShowButtons(BackendManager::Instance && BackendManager::Instance->IsLoggedIn());
}

void OnlineButtons::OnDestroyed() {
  // The sign-in callback captures this, so it ends with the component.
  subscriptions_.clear();
}

void OnlineButtons::ShowButtons(bool shown) {
  for (const char* name : {"FriendsButton", "LeaderboardButton"}) {
    if (GameObject* button = Owner().Find(name)) button->SetActive(shown);
  }
}

}  // namespace kt
