#include "game/minigames/MiniGameStarter.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/city/CommunityServiceUIPanel.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/EnumValue.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

const ComponentFields<MiniGameStarter>& MiniGameStarter::Fields() {
  static const auto fields = ComponentFields<MiniGameStarter>()
                                 .Field("gameType", &MiniGameStarter::gameType, EnumValue<MiniGameType>{})
                                 .Field("game", &MiniGameStarter::game, TextValue{"layout"});
  return fields;
}

std::unique_ptr<Component> MiniGameStarter::Clone() const {
  return Fields().Clone(*this);
}

void MiniGameStarter::OnShown() {
  MiniGameLauncher* launcher = MiniGameLauncher::Instance;
  if (!launcher) {
    Log::Warning("The panel " + Owner().Path() + " has no mini-game launcher to start its game");
    return;
  }
  MiniGameMode::Set(*this, gameType);
  if (!(game.empty() ? launcher->LaunchMiniGame() : launcher->LaunchLayout(game))) return;
  // The launcher heard first: the game is already on its way out when the panel closes.
  finished_ = launcher->CreatedMiniGame()->OnGameFinished.Subscribe([this](MiniGameBase::GameEndStat) {
    finished_.Reset();
    // The food bank's panel holds the town in its mode until its game is left.
    if (auto* panel = Owner().GetComponentInParent<CommunityServiceUIPanel>()) panel->ResetBuilding();
    if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
  });
}

void MiniGameStarter::OnHidden() {
  finished_.Reset();
}

}  // namespace kt
