/*
 * Takes one visit from the pet choice to the paid award. PrepareTheGame resets the screen to the
 * choice, and a choice button brings out the pet of the same position, the dish and the treat
 * area. OnNextStage then drives the visit with index as its step: the first call sends the pet to
 * the dish, and the second, made by the pet once it is home, pays the stars and opens the end
 * panel. PrepareTheGame has to run first, since OnNextStage ignores calls until prepared_ is set.
 */
#include "game/minigames/animals/AnimalMiniGame.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameEndPanel.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/animals/AnimalItem.h"
#include "game/minigames/animals/AnimalMovement.h"
#include "game/progress/StarsManager.h"

namespace kt {

const ComponentFields<AnimalMiniGame>& AnimalMiniGame::Fields() {
  static const auto fields = ComponentFields<AnimalMiniGame>();
  return fields;
}

std::unique_ptr<Component> AnimalMiniGame::Clone() const {
  return Fields().Clone(*this);
}

void AnimalMiniGame::OnCreated() {
  const ScreenParts parts(Owner(), "AnimalMiniGame");
  parts.Fill(choose_, kChoose);
  parts.Fill(dish_, kDish);
  parts.Fill(treatArea_, kTreats);
  parts.Fill(accessories_, kAccessories, true);
  parts.Fill(end_, kEnd);
  parts.FillChildren(pets_, kPets);
  parts.FillChildren(treats_, kTreats);
  // ShowTreatsInPlate finds a treat by its position here, so this order has to follow the values
  // of AnimalTreat. A treat that is not found still takes its place as an empty reference, which
  // keeps the later ones in line.
  for (const char* treat : {"Balls", "Fish", "Bones"}) {
    treatsInPlate_.emplace_back(parts.Find<GameObject>(std::string(kDish) + "/" + treat));
  }
  if (const GameObject* buttons = parts.Find<GameObject>(kChoosePets)) {
    for (size_t i = 0; i < buttons->ChildCount(); ++i) {
      // The button's position is the pet's index in pets_, so both lists need the same order.
      subscriptions_.push_back(parts.OnClick(buttons->Child(i), "pet", [this, i] {
        ShowPet(static_cast<int>(i));
        ShowDish();
      }));
    }
  }
  subscriptions_.push_back(parts.OnClick(kBack, [this] { Gamefinished(); }));
  if (end_) subscriptions_.push_back(end_->OnContinue.Subscribe([this] { Gamefinished(); }));
}

// The dish stays hidden until a pet is chosen.
void AnimalMiniGame::OnShown() {
  if (dish_) dish_->SetActive(false);
}

void AnimalMiniGame::DefineGameMode() {
  MiniGameMode::Set(*this, MiniGameType::Animal);
}

void AnimalMiniGame::PrepareTheGame(bool /*isAutoStartAfterPrepareing*/) {
  finishGame = false;
  index = 0;
  // Hides the pets, so that none stands in the room before the choice.
  EntryPoint();
  prepared_ = true;
  if (end_) end_->Owner().SetActive(false);
  if (accessories_) accessories_->SetActive(false);
  if (choose_) choose_->SetActive(true);
  if (treatArea_) treatArea_->SetActive(false);
  ShowTreatsInPlate(AnimalTreat::None);
}

void AnimalMiniGame::EntryPoint() {
  for (const Ref<AnimalMovement>& pet : pets_) {
    if (pet) pet->Owner().SetActive(false);
  }
}

void AnimalMiniGame::ShowPet(int petIndex) {
  if (petIndex < 0 || petIndex >= static_cast<int>(pets_.size())) {
    Log::Warning("The animal game has no pet " + std::to_string(petIndex));
    return;
  }
  // Exactly the chosen pet is left active; a pet shown earlier is put away in the same pass.
  for (size_t i = 0; i < pets_.size(); ++i) {
    if (pets_[i]) pets_[i]->Owner().SetActive(static_cast<int>(i) == petIndex);
  }
  currentPetIndex = petIndex;
  if (choose_) choose_->SetActive(false);
  if (treatArea_) treatArea_->SetActive(true);
  // A treat refreshes itself as free when it is shown, so the real state is applied after the area
  // is activated.
  RefreshTreats();
}

void AnimalMiniGame::ShowDish() {
  if (dish_) dish_->SetActive(true);
}

void AnimalMiniGame::ShowTreatsInPlate(AnimalTreat treat) {
  for (size_t i = 0; i < treatsInPlate_.size(); ++i) {
    // Slot i belongs to the treat of value i + 1: value 2 lights slot 1, the fish, and hides the
    // other two.
    if (treatsInPlate_[i]) treatsInPlate_[i]->SetActive(static_cast<size_t>(treat) == i + 1);
  }
  // The pet clears the plate with None before it walks home, and the award is reckoned after that,
  // so None must not overwrite the treat that was given.
  if (treat != AnimalTreat::None) currentTreatType = treat;
}

// Null when the index is out of range or the pet is gone; callers check for it.
AnimalMovement* AnimalMiniGame::CurrentPet() const {
  if (currentPetIndex < 0 || currentPetIndex >= static_cast<int>(pets_.size())) return nullptr;
  return pets_[static_cast<size_t>(currentPetIndex)].Get();
}

void AnimalMiniGame::OnNextStage(RectTransform& /*mover*/) {
  if (!prepared_) return;
  if (index == 0) {
    if (AnimalMovement* pet = CurrentPet()) pet->GoToDish();
  }
  const int before = index++;
  // Refreshed while index is still 1 or 2, so the treats are blocked during the walk and stay so
  // at the end of the visit, until a later refresh finds index at 0.
  RefreshTreats();
  if (before == 1) {
    index = 0;
    EndVisit(StarsFor(currentTreatType));
  }
}

float AnimalMiniGame::StarsFor(AnimalTreat treat) {
  switch (treat) {
    case AnimalTreat::Fish:
      return 1.0f;
    case AnimalTreat::Bones:
      return 1.5f;
    // Balls land here, and so does a visit that ends with no treat recorded.
    default:
      return 0.5f;
  }
}

void AnimalMiniGame::EndVisit(float stars) {
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::community, stars, true, true);
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->ViewCommStarActivity(false, stars);
    journal->AddActivity("You Started An Animal Petting Activity.");
    journal->AddActivity_Arabic("لقد بدأت لعبة رعاية الحيوانات");
  }
  finishGame = false;
  if (treatArea_) treatArea_->SetActive(true);
  if (accessories_) accessories_->SetActive(true);
  ShowDish();
  if (end_) end_->Show(true, "+" + StarAmountText::Format(stars));
}

void AnimalMiniGame::RefreshTreats() {
  const AnimalMovement* pet = CurrentPet();
  // The step counter blocks the treats between the two stage calls; the pet's own flag covers its
  // movement.
  const bool busy = index != 0 || (pet && pet->Busy());
  for (const Ref<AnimalItem>& treat : treats_) {
    if (treat) treat->Refresh(busy);
  }
}

void AnimalMiniGame::Gamefinished() {
  // Cleared first: a pet that gets home after this still calls OnNextStage, which then returns
  // without paying.
  prepared_ = false;
  MiniGameMode::Set(*this, MiniGameType::Empty);
  FinishGame(GameEndStat::Cancelled);
}

}  // namespace kt
