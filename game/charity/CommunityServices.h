#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// The community service building's choices: its donation button opens the charity panel over
// them; each showing starts with the choices, never with a charity left open, and a choice the
// story has not opened yet shows its lock. The food bank and the animals are opened by their
// games. Parts, found by name under its object:
//   Buttons            the choices, each a Button with its lock, the child "Locked"
//   Buttons/Donation   a Button
//   Charity            the charity panel, hidden until chosen
class CommunityServices : public Component {
 public:
  static constexpr const char* kDonation = "Buttons/Donation";
  static constexpr const char* kCharity = "Charity";
  static constexpr const char* kButtons = "Buttons";
  static constexpr const char* kLocked = "Locked";

  void OpenCharity();

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  Ref<GameObject> charity_;
  Ref<GameObject> buttons_;
  Subscription donation_;
};

}  // namespace kt
