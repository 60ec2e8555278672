/*
 * Finishes the running room game, then asks the panel manager to open the kid room as if the child
 * had just arrived. The order matters: the old game must end before the panel launches another.
 */
#include "game/minigames/kidroom/SpwanBugSolver.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/city/UIPanelsManager.h"
#include "game/minigames/kidroom/KidRoom.h"

namespace kt {

const ComponentFields<SpwanBugSolver>& SpwanBugSolver::Fields() {
  static const auto fields = ComponentFields<SpwanBugSolver>();
  return fields;
}

std::unique_ptr<Component> SpwanBugSolver::Clone() const {
  return Fields().Clone(*this);
}

void SpwanBugSolver::OnCreated() {
  if (auto* button = Owner().GetComponent<Button>())
    click_ = button->OnClick.Subscribe([this] { RestartObject(); });
}

void SpwanBugSolver::RestartObject() {
  Scene* scene = GetScene();
  if (!scene) return;
  // The target is empty until a room game has been prepared, so the scene is searched as a
  // fallback. With no room at all, the panel is still opened.
  KidRoom* room = targetObject ? targetObject->GetComponentInChildren<KidRoom>() : nullptr;
  if (!room) room = scene->FindComponent<KidRoom>();
  if (room) room->FinishGame();
  UIPanelsManager* panels = UIPanelsManager::Instance;
  if (!panels) {
    Log::Warning("The kid room's restart finds no panel manager");
    return;
  }
  // As when the child reaches the room: its panel opens anew and plays a fresh room.
  panels->OpenPanel(BuildingType::KidRoom);
  panels->OnGirlReachedTheBuilding();
}

}  // namespace kt
