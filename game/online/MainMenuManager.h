#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class PlayerData;

// The sign-in when the town starts. Without a network (or a server, or with --offline) the
// intro starts at once; otherwise the popup overlay waits while the device signs in, says so
// when it has, and the intro starts whatever the answer, so a server that is down never keeps
// the town hidden.
class MainMenuManager : public Component {
 public:
  static constexpr const char* kLoggedIn = "Player logged in";
  static constexpr const char* kLoggedInArabic = "تم الدخول";

  explicit MainMenuManager(PlayerData& record) : record_(record) {}

  // Raised once, when the intro is to start: the town's opening listens.
  Event<> OnIntroStart;
  bool IntroStarted() const { return introStarted_; }

  void SignIn();

 protected:
  void OnFirstFrame() override { SignIn(); }

 private:
  void StartIntro();

  PlayerData& record_;
  bool introStarted_ = false;
};

}  // namespace kt
