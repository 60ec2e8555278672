#pragma once
#include <memory>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

class AnimalItem;
class AnimalMovement;
class GameObject;
class MiniGameEndPanel;

// The animal shelter's game. The child picks a pet, then drags a treat onto the dish, paying
// for it; the pet walks to the dish, eats and walks back, and the visit ends with community stars
// by the treat. Stroking the pet makes it jump. The treats take no drop while the pet is on its
// way, so one treat pays one award.
// Parts, found below its object:
//   Choose, Choose/Pets/<n>   the pet choice and its buttons, one per pet in the order of Pets
//   Pets                      the pets, each an AnimalMovement
//   Dish, Dish/Balls|Fish|Bones   the dish and the treats shown in it
//   Treats                    the treat area: drag elements with an AnimalItem
//   Accessories               shown when the visit ends (optional)
//   EndPanel                  a MiniGameEndPanel
//   Back                      a Button: leaves the game
class AnimalMiniGame : public MiniGameBase, public IAnimalMiniGame {
 public:
  static constexpr const char* kChoose = "Choose";
  static constexpr const char* kChoosePets = "Choose/Pets";
  static constexpr const char* kPets = "Pets";
  static constexpr const char* kDish = "Dish";
  static constexpr const char* kTreats = "Treats";
  static constexpr const char* kAccessories = "Accessories";
  static constexpr const char* kEnd = "EndPanel";
  static constexpr const char* kBack = "Back";

  // 0 before the pet walks, 1 while it walks, eats and returns.
  int index = 0;
  int currentPetIndex = 0;
  AnimalTreat currentTreatType = AnimalTreat::None;
  bool finishGame = false;

  void DefineGameMode();
  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override {}
  void ShowPet(int petIndex);
  void ShowDish();
  void EntryPoint();
  void ShowTreatsInPlate(AnimalTreat treat) override;
  void OnNextStage(RectTransform& mover) override;
  void Gamefinished();

  // The stars a visit pays for the treat.
  static float StarsFor(AnimalTreat treat);

  static const ComponentFields<AnimalMiniGame>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void EndVisit(float stars);
  void RefreshTreats();
  AnimalMovement* CurrentPet() const;

  Ref<GameObject> choose_;
  Ref<GameObject> dish_;
  Ref<GameObject> treatArea_;
  Ref<GameObject> accessories_;
  Ref<MiniGameEndPanel> end_;
  std::vector<Ref<AnimalMovement>> pets_;
  std::vector<Ref<GameObject>> treatsInPlate_;
  std::vector<Ref<AnimalItem>> treats_;
  std::vector<Subscription> subscriptions_;
  bool prepared_ = false;
};

}  // namespace kt
