#include "game/quiz/QuizStarter.h"

#include "engine/platform/Log.h"
#include "game/city/UIPanelsManager.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void QuizStarter::OnShown() {
  MiniGameLauncher* launcher = MiniGameLauncher::Instance;
  if (!launcher) {
    Log::Warning("QuizStarter on " + Owner().Path() + ": no mini-game launcher; the school has no quiz");
    return;
  }
  MiniGameMode::Set(*this, MiniGameType::Education);
  if (!launcher->LaunchMiniGame()) return;
  // The launcher heard first: the quiz is already on its way out when the panel closes.
  finished_ = launcher->CreatedMiniGame()->OnGameFinished.Subscribe([this](MiniGameBase::GameEndStat) {
    finished_.Reset();
    if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
  });
}

void QuizStarter::OnHidden() {
  finished_.Reset();
}

}  // namespace kt
