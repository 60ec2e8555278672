#include "game/minigames/kidroom/KidRoom.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/city/UIPanelsManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/kidroom/KidRoomUIPanelController.h"
#include "game/minigames/kidroom/SpwanBugSolver.h"

namespace kt {

const ComponentFields<KidRoom>& KidRoom::Fields() {
  static const auto fields = ComponentFields<KidRoom>();
  return fields;
}

std::unique_ptr<Component> KidRoom::Clone() const {
  return Fields().Clone(*this);
}

void KidRoom::DefineGameMode(const Component& from) {
  MiniGameMode::Set(from, MiniGameType::Room);
}

void KidRoom::PrepareTheGame(bool /*isAutoStartAfterPrepareing*/) {
  Scene* scene = GetScene();
  // The town's panels are known by type; a search of the whole scene is the last resort.
  if (!panelController && UIPanelsManager::Instance)
    panelController =
        dynamic_cast<KidRoomUIPanelController*>(UIPanelsManager::Instance->PanelOf(BuildingType::KidRoom));
  if (!panelController && scene) panelController = scene->FindComponent<KidRoomUIPanelController>();
  if (!panelController) Log::Warning("The kid room " + Owner().Path() + " finds no room panel to fill");
  FillInventoryData();
  FillShelfData();
  // The room's restart button sits on its panel.
  SpwanBugSolver* solver =
      panelController ? panelController->Owner().GetComponentInChildren<SpwanBugSolver>() : nullptr;
  if (!solver && scene) solver = scene->FindComponent<SpwanBugSolver>();
  if (solver) solver->targetObject = &Owner();
}

void KidRoom::FillInventoryData() {
  if (panelController) panelController->FillItemList();
}

void KidRoom::FillShelfData() {
  if (panelController) panelController->FillShelfList();
}

void KidRoom::FinishGame() {
  if (finished_) return;
  finished_ = true;
  if (TimeManager::Instance) TimeManager::Instance->ResetDayTime();
  // The launcher destroys the game's object; releasing it here too would destroy it twice.
  MiniGameBase::FinishGame(GameEndStat::Cancelled);
}

}  // namespace kt
