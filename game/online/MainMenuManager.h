#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class PlayerData;

// The sign-in of a run. A returning player signs in when the town starts; a new one once the
// welcome's curtains have opened on the town, so that the name chosen in the welcome is the one
// offered to the server. Without a network (or a server, or with --offline) nothing is shown.
// Otherwise the popup overlay waits while the device signs in and says so when it has; a failure
// only hides it, and the town plays on whatever the answer.
class MainMenuManager : public Component {
 public:
  static constexpr const char* kLoggedIn = "Player logged in";
  static constexpr const char* kLoggedInArabic = "تم الدخول";

  explicit MainMenuManager(PlayerData& record) : record_(record) {}

  // The welcome's curtains (a GameIntroAnimation), from the scene's root.
  std::string curtainsPath = "Town/Welcome/Curtains";

  void SignIn();

 protected:
  void OnFirstFrame() override;

 private:
  PlayerData& record_;
  Subscription curtainsOpened_;
};

}  // namespace kt
