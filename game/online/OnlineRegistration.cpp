#include "game/online/OnlineRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/online/BackendManager.h"
#include "game/online/LeaderBoardCell.h"

namespace kt {

void RegisterOnline(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Declare<BackendManager>("backendManager");
  components.Register<LeaderBoardCell>("leaderBoardCell");
}

}  // namespace kt
