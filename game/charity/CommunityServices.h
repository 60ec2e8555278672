#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// The community service building's choices: its donation button opens the charity panel over
// them, and its food bank, food sorting and animal care buttons each show their game's starter,
// which plays that game. Each showing starts with the choices, never with a charity or a game
// left open, and a choice the story has not opened yet shows its lock; the sorting opens with the
// food bank. Parts, found by name under its object:
//   Buttons            the choices, each a Button with its lock, the child "Locked"
//   Buttons/Donation   a Button
//   Buttons/FoodBank   a Button
//   Buttons/Animals    a Button
//   Buttons/Sorting    a Button
//   Charity            the charity panel, hidden until chosen
//   FoodBankGame       hidden until chosen: a MiniGameStarter
//   AnimalsGame        the same for the animals
//   SortingGame        the same for the food sorting
class CommunityServices : public Component {
 public:
  static constexpr const char* kDonation = "Buttons/Donation";
  static constexpr const char* kCharity = "Charity";
  static constexpr const char* kButtons = "Buttons";
  static constexpr const char* kLocked = "Locked";
  static constexpr const char* kFoodBank = "Buttons/FoodBank";
  static constexpr const char* kFoodBankGame = "FoodBankGame";
  static constexpr const char* kAnimals = "Buttons/Animals";
  static constexpr const char* kAnimalsGame = "AnimalsGame";
  static constexpr const char* kSorting = "Buttons/Sorting";
  static constexpr const char* kSortingGame = "SortingGame";

  void OpenCharity();
  void OpenFoodBank() { OpenGame(0); }
  void OpenAnimals() { OpenGame(1); }
  void OpenSorting() { OpenGame(2); }

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  Ref<GameObject> charity_;
  Ref<GameObject> buttons_;
  void OpenGame(size_t game);
  void HideGames();

  std::vector<Ref<GameObject>> games_;  // the starters, in the order of kGames
  Subscription donation_;
  std::vector<Subscription> gameClicks_;
};

}  // namespace kt
