#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

// The town screen's own buttons: the pause button opens the pause menu, the journal button the
// journal; the Escape key opens and closes the pause menu. With developer keys on, the key "S"
// gives test stars. Parts, found by name under its
// object when created:
//   Buttons/Pause     a Button
//   Buttons/Journal   a Button
//   PauseMenu         the pause menu (shown by the pause button)
class TownShell : public Component {
 public:
  static constexpr const char* kPauseButton = "Buttons/Pause";
  static constexpr const char* kJournalButton = "Buttons/Journal";
  static constexpr const char* kPauseMenu = "PauseMenu";
  static constexpr const char* kTestStarsKey = "S";
  static constexpr const char* kPauseKey = "Escape";

  explicit TownShell(bool developerKeys = false) : developerKeys_(developerKeys) {}

 protected:
  void OnCreated() override;

 private:
  bool developerKeys_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace kt
