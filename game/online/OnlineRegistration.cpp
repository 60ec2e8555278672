/*
 * Ties the component names used in layouts to the classes of the online screens.
 */
#include "game/online/OnlineRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/online/BackendManager.h"
#include "game/online/FriendListController.h"
#include "game/online/FriendsController.h"
#include "game/online/LeaderBoardCell.h"
#include "game/online/LeaderboardScreen.h"
#include "game/online/MainMenuManager.h"
#include "game/online/OnlineButtons.h"

namespace kt {

void RegisterOnline(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  PlayerData& record = registrations.record;
  components.Declare<BackendManager>("backendManager");
  components.Register<LeaderBoardCell>("leaderBoardCell");
  components.Register<LeaderboardScreen>("leaderboardScreen");
  components.Register<FriendsController>("friendsController");
  components.Register<OnlineButtons>("onlineButtons");
  // This component's constructor takes the player record, so it needs a factory of its own. The
  // lambda refers to the record itself and not to the local name, so it stays usable after this
  // function returns, as long as the record lives. The sign-in component below is made the same
  // way.
  components.Register<FriendListController>("friendListController",
                                            [&record](GameObject& object) -> FriendListController& {
                                              return object.AddComponent<FriendListController>(record);
                                            });
  components.Register<MainMenuManager>("mainMenuManager", [&record](GameObject& object) -> MainMenuManager& {
    return object.AddComponent<MainMenuManager>(record);
  });
}

}  // namespace kt
