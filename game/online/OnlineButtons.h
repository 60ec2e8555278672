#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

// The town's buttons of the online screens: shown once the device has signed in, so offline
// play looks as it always did. Parts, found by name below its object when it is created:
// FriendsButton and LeaderboardButton (Buttons), and the screens they open, Friends and
// Leaderboard.
class OnlineButtons : public Component {
 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void ShowButtons(bool shown);

  std::vector<Subscription> subscriptions_;
};

}  // namespace kt
