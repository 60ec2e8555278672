#include "game/core/GameManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"

namespace kt {

void GameManager::OnCreated() {
  // A second manager reads the record too before it goes, as the first one did.
  PlayerData->LoadData();
  if (PlayerData->FirstTimePlay()) PlayerData->isArabic = Platform::Current().DeviceLanguage() == "ar";
  if (Instance && Instance != this) {
    SetEnabled(false);
    Owner().Destroy();
    return;
  }
  Instance = this;
}

void GameManager::OnDestroyed() {
  if (Instance != this) return;
  PlayerData->SaveData();
  Instance = nullptr;
}

void GameManager::ResetGame() {
  PlayerData->ResetPlayerData();
  if (reloadScene) {
    reloadScene();
  } else {
    Log::Warning("ResetGame: nothing reloads the scene; the reset values stay in memory");
  }
}

void GameManager::QuitGame() {
  if (quitApplication) {
    quitApplication();
  } else {
    Log::Warning("QuitGame: nothing ends the program here");
  }
}

}  // namespace kt
