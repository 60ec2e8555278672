#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// The community service building's choices: its donation button opens the charity panel over
// them, and its food bank button shows the food bank's starter, which plays that game. Each
// showing starts with the choices, never with a charity or a game left open, and a choice the
// story has not opened yet shows its lock. The animals are opened by their game. Parts, found by
// name under its object:
//   Buttons            the choices, each a Button with its lock, the child "Locked"
//   Buttons/Donation   a Button
//   Buttons/FoodBank   a Button
//   Charity            the charity panel, hidden until chosen
//   FoodBankGame       hidden until chosen: a MiniGameStarter
class CommunityServices : public Component {
 public:
  static constexpr const char* kDonation = "Buttons/Donation";
  static constexpr const char* kCharity = "Charity";
  static constexpr const char* kButtons = "Buttons";
  static constexpr const char* kLocked = "Locked";
  static constexpr const char* kFoodBank = "Buttons/FoodBank";
  static constexpr const char* kFoodBankGame = "FoodBankGame";

  void OpenCharity();
  void OpenFoodBank();

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  Ref<GameObject> charity_;
  Ref<GameObject> buttons_;
  Ref<GameObject> foodBankGame_;
  Subscription donation_;
  Subscription foodBank_;
};

}  // namespace kt
