#include "game/charity/CommunityServices.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenParts.h"

namespace kt {

void CommunityServices::OnCreated() {
  const ScreenParts parts(Owner(), "CommunityServices");
  parts.Fill(charity_, kCharity);
  parts.Fill(buttons_, kButtons);
  parts.Fill(foodBankGame_, kFoodBankGame);
  donation_ = parts.OnClick(kDonation, [this] { OpenCharity(); });
  foodBank_ = parts.OnClick(kFoodBank, [this] { OpenFoodBank(); });
}

void CommunityServices::OnShown() {
  if (charity_) charity_->SetActive(false);
  if (foodBankGame_) foodBankGame_->SetActive(false);
  if (!buttons_) return;
  // The tracker sets each choice's interactable state from the record's unlocks.
  for (size_t i = 0; i < buttons_->ChildCount(); ++i) {
    GameObject& choice = *buttons_->Child(i);
    const Button* button = choice.GetComponent<Button>();
    if (GameObject* lock = choice.Find(kLocked)) lock->SetActive(button && !button->interactable);
  }
}

void CommunityServices::OnHidden() {
  // Left shown, the starter would play the game again on the next opening.
  if (foodBankGame_) foodBankGame_->SetActive(false);
}

void CommunityServices::OpenFoodBank() {
  if (foodBankGame_) foodBankGame_->SetActive(true);
}

void CommunityServices::OpenCharity() {
  if (charity_) charity_->SetActive(true);
}

}  // namespace kt
