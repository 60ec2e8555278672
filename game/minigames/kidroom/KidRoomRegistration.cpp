/*
 * Ties three layout keys to the kid room's component types, each with its table of fields, so that
 * a layout can hold the panel, the room game and the restart helper.
 */
#include "game/minigames/kidroom/KidRoomRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/city/CityRegistration.h"
#include "game/core/Registrations.h"
#include "game/minigames/kidroom/KidRoom.h"
#include "game/minigames/kidroom/KidRoomUIPanelController.h"
#include "game/minigames/kidroom/SpwanBugSolver.h"

namespace kt {

void RegisterKidRoom(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<KidRoomUIPanelController>("kidRoomPanel", BuildingPanelFields());
  components.Register<KidRoom>("kidRoom", KidRoom::Fields());
  components.Register<SpwanBugSolver>("spwanBugSolver", SpwanBugSolver::Fields());
}

}  // namespace kt
