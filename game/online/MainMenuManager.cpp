/*
 * Signs the device in when the town starts. OnFirstFrame calls SignIn at once or, for a first-time
 * player, when the curtains report that they have opened. SignIn shows the loading popup, which
 * its callbacks turn into a success message or hide.
 */
#include "game/online/MainMenuManager.h"

#include "engine/scene/Scene.h"
#include "game/core/LoadingScreen.h"
#include "game/core/PlayerData.h"
#include "game/online/BackendManager.h"
#include "game/story/GameIntroAnimation.h"

namespace kt {

void MainMenuManager::OnFirstFrame() {
  Scene* scene = GetScene();
  // A missing scene, object or component leads to the immediate sign-in below, so a new player is
  // not left waiting for an event that cannot come.
  GameObject* curtains = scene && record_.FirstTimePlay() ? scene->Find(curtainsPath) : nullptr;
  if (auto* opening = curtains ? curtains->GetComponent<GameIntroAnimation>() : nullptr) {
    curtainsOpened_ = opening->OnOpened.Subscribe([this] {
      curtainsOpened_.Reset();
      SignIn();
    });
    return;
  }
  SignIn();
}

void MainMenuManager::SignIn() {
  BackendManager* backend = BackendManager::Instance;
  if (!backend || !backend->CanConnect()) return;
  if (LoadingScreen::Instance) LoadingScreen::Instance->ShowPanel(PopupType::Loading, "");
  backend->AuthenticateUser(
      [this](const LoginResult&) {
        if (LoadingScreen::Instance)
          LoadingScreen::Instance->ShowPanel(PopupType::Success,
                                             record_.isArabic ? kLoggedInArabic : kLoggedIn);
      },
      [](const BackendError&) {
        if (LoadingScreen::Instance) LoadingScreen::Instance->HidePanel();
      });
}

}  // namespace kt
