#include "game/online/MainMenuManager.h"

#include "game/core/LoadingScreen.h"
#include "game/core/PlayerData.h"
#include "game/online/BackendManager.h"

namespace kt {

void MainMenuManager::SignIn() {
  BackendManager* backend = BackendManager::Instance;
  if (!backend || !backend->CanConnect()) {
    StartIntro();
    return;
  }
  if (LoadingScreen::Instance) LoadingScreen::Instance->ShowPanel(PopupType::Loading, "");
  backend->AuthenticateUser(
      [this](const LoginResult&) {
        if (LoadingScreen::Instance)
          LoadingScreen::Instance->ShowPanel(PopupType::Success,
                                             record_.isArabic ? kLoggedInArabic : kLoggedIn);
        StartIntro();
      },
      [this](const BackendError&) {
        if (LoadingScreen::Instance) LoadingScreen::Instance->HidePanel();
        StartIntro();
      });
}

void MainMenuManager::StartIntro() {
  if (introStarted_) return;
  introStarted_ = true;
  OnIntroStart.Raise();
}

}  // namespace kt
