#include "game/core/GameManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"

namespace kt {

void GameManager::OnCreated() {
  // A second manager reads the record too before it goes, as the first one did.
  // The device picks the language only when there is no save yet: a language chosen in the
  // game is kept even while the story has not started.
  const bool saved = PlayerData->DoesFileExist();
  PlayerData->LoadData();
  if (!saved && PlayerData->FirstTimePlay()) TakeDeviceLanguage();
  if (Instance && Instance != this) {
    SetEnabled(false);
    Owner().Destroy();
    return;
  }
  Instance = this;
}

void GameManager::TakeDeviceLanguage() {
  PlayerData->isArabic = Platform::Current().DeviceLanguage() == "ar";
}

void GameManager::OnDestroyed() {
  if (Instance != this) return;
  PlayerData->SaveData();
  Instance = nullptr;
}

void GameManager::ResetGame() {
  PlayerData->ResetPlayerData();
  // As on a first run: the new game's first start finds the save of the reset values, not none.
  TakeDeviceLanguage();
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
