/*
 * Switches between the community building's choices, its charity panel and its three mini-games.
 * OnCreated looks up one starter per entry of kGames and ties the entry's button to it by index,
 * and opening a game means activating that starter. OnShown hides the charity and the starters and
 * then matches each lock to its button's state, while OnHidden hides only the starters.
 */
#include "game/charity/CommunityServices.h"

#include <iterator>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenParts.h"

namespace kt {
namespace {

struct GameChoice {
  const char* button;
  const char* starter;
};
// The order is fixed: OpenFoodBank, OpenAnimals and OpenSorting pass 0, 1 and 2 as indexes into
// it.
constexpr GameChoice kGames[] = {{CommunityServices::kFoodBank, CommunityServices::kFoodBankGame},
                                 {CommunityServices::kAnimals, CommunityServices::kAnimalsGame},
                                 {CommunityServices::kSorting, CommunityServices::kSortingGame}};

}  // namespace

void CommunityServices::OnCreated() {
  const ScreenParts parts(Owner(), "CommunityServices");
  parts.Fill(charity_, kCharity);
  parts.Fill(buttons_, kButtons);
  donation_ = parts.OnClick(kDonation, [this] { OpenCharity(); });
  for (size_t i = 0; i < std::size(kGames); ++i) {
    // Stored even when not found, so that the indexes still match kGames; OpenGame skips an empty
    // entry.
    games_.emplace_back(parts.Find<GameObject>(kGames[i].starter));
    gameClicks_.push_back(parts.OnClick(kGames[i].button, [this, i] { OpenGame(i); }));
  }
}

void CommunityServices::OnShown() {
  if (charity_) charity_->SetActive(false);
  HideGames();
  if (!buttons_) return;
  // The tracker sets each choice's interactable state from the record's unlocks; the sorting has
  // no unlock of its own.
  if (const GameObject* foodBank = Owner().Find(kFoodBank)) {
    const Button* unlocked = foodBank->GetComponent<Button>();
    GameObject* sorting = Owner().Find(kSorting);
    Button* button = sorting ? sorting->GetComponent<Button>() : nullptr;
    if (unlocked && button) button->interactable = unlocked->interactable;
  }
  // After the copy above, so the sorting's lock shows the state it has just taken.
  for (size_t i = 0; i < buttons_->ChildCount(); ++i) {
    GameObject& choice = *buttons_->Child(i);
    const Button* button = choice.GetComponent<Button>();
    if (GameObject* lock = choice.Find(kLocked)) lock->SetActive(button && !button->interactable);
  }
}

void CommunityServices::OnHidden() {
  // Left shown, the starter would play the game again on the next opening.
  HideGames();
}

void CommunityServices::HideGames() {
  for (const Ref<GameObject>& game : games_) {
    if (game) game->SetActive(false);
  }
}

void CommunityServices::OpenGame(size_t game) {
  if (game < games_.size() && games_[game]) games_[game]->SetActive(true);
}

void CommunityServices::OpenCharity() {
  if (charity_) charity_->SetActive(true);
}

}  // namespace kt
