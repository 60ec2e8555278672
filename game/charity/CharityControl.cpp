/*
 * Runs the charity panel from opening to a reached target. OnCreated gathers the parts and ties
 * each donation button to its amount, and OnShown brings the bar, overlays, cards and picture in
 * line with the record. A tap goes through Donate, which moves the coins in the record, gives the
 * stars, redraws and writes the journal; a filled goal goes on to OnDonationCompleted, the flight
 * on the map and the fade. donationCompleted holds off further donations from then until the next
 * showing.
 */
#include "game/charity/CharityControl.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "engine/ui/Slider.h"
#include "game/charity/DonationAmount.h"
#include "game/charity/TargetCharity.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/MiniGameMode.h"
#include "game/progress/DonationProgressionListener.h"
#include "game/progress/ProgressionTracker.h"
#include "game/progress/StarsManager.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

std::string ArabicDonationLine(std::int32_t amount) {
  return "لقد تبرعت ب " + std::to_string(amount) + " جنية";
}

}  // namespace

void CharityControl::OnCreated() {
  // Without a game manager the record stays null; the methods that use it check for that, so the
  // panel still opens but gives nothing.
  if (GameManager::Instance) record_ = GameManager::Instance->PlayerData;
  const ScreenParts parts(Owner(), "CharityControl");
  parts.FillChildren(panels_, "Cards");
  parts.Fill(firstPanelTitles_, "Cards/Titles", true);
  parts.Fill(progressDonation_, "Progress/Bar");
  if (progressDonation_ && !progressDonation_->fillRect)
    progressDonation_->fillRect = parts.Find<GameObject>("Progress/Bar/Fill");
  parts.Fill(targetDonation_, "Progress/Target");
  parts.Fill(currentDonation_, "Progress/Current");
  parts.Fill(targetImage_, "Target/Picture");
  parts.FillChildren(donationImages_, "Pictures");
  parts.FillChildren(blockers_, "Blockers");
  parts.Fill(allBlocker_, "AllBlocker");
  donationProgressionListener_ = Owner().GetComponent<DonationProgressionListener>();
  if (!donationProgressionListener_) {
    Log::Warning("CharityControl on " + Owner().Path() +
                 ": no donation progression listener; the goal stays as saved");
  }
  if (const GameObject* buttons = parts.Find<GameObject>("Buttons")) {
    for (size_t i = 0; i < buttons->ChildCount(); ++i) {
      GameObject* button = buttons->Child(i);
      const DonationAmount* amount = button->GetComponent<DonationAmount>();
      if (!amount) {
        Log::Warning("CharityControl on " + Owner().Path() + ": the button " + button->Name() +
                     " gives no amount");
        continue;
      }
      // Copied into the handler, so the amount is read once here; a later change to the component
      // does not reach the button.
      const std::int32_t coins = amount->amount;
      clicks_.push_back(parts.OnClick(button, button->Name(), [this, coins] { Donate(coins); }));
    }
  }
  clicks_.push_back(parts.OnClick("Thanks", [this] { ThankYouButtonClicked(); }));
  clicks_.push_back(parts.OnClick("Close", [this] { OnCloseButtonClicked(); }));
}

void CharityControl::OnShown() {
  donationCompleted = false;
  if (allBlocker_) allBlocker_->SetActive(false);
  // The last completed fade left the panel at alpha 0.
  if (CanvasGroup* group = Owner().GetComponent<CanvasGroup>()) group->alpha = 1;
  // The goal is set before UpdateProgress, which would otherwise draw the old one.
  if (donationProgressionListener_ && ProgressionTracker::Instance) {
    donationProgressionListener_->ControlCategories(ProgressionTracker::Instance->Day(),
                                                    ProgressionTracker::DayFraction());
  }
  UpdateProgress();
  // Covered from the first frame shown: a tap in it must not reach a button the coins cannot pay.
  CoverButtons();
  ThankYouButtonClicked();
  // Read before the mode is changed, since OnHidden puts this value back.
  previousMode_ = MiniGameMode::Get(*this);
  MiniGameMode::Set(*this, MiniGameType::Charity);
  if (targetImage_ && record_) {
    std::vector<Image*> pictures;
    // A missing picture stays in the list as null, so the positions of the others do not shift.
    for (const Ref<Image>& image : donationImages_) pictures.push_back(image.Get());
    const std::string picture = record_->UpdateTargetImage(pictures);
    if (!picture.empty()) targetImage_->picture = picture;
  }
  // The flight of a reached target starts from this panel's picture.
  if (TargetCharity::Instance && targetImage_)
    TargetCharity::Instance->donationImage = &targetImage_->Owner();
}

void CharityControl::OnHidden() {
  // Back to the building it was opened in; a building closed meanwhile has set its own mode.
  if (MiniGameMode::Get(*this) == MiniGameType::Charity) MiniGameMode::Set(*this, previousMode_);
  // A fade cut short by hiding must not run on and close whatever panel is open by then.
  if (Scene* scene = Owner().GetScene(); scene && fadeId_ != 0) scene->System<Tweener>().Cancel(fadeId_);
  fadeId_ = 0;
}

void CharityControl::OnUpdate(float /*dt*/) {
  // Coins can change while the panel is open, after a donation for one, so the overlays are
  // checked each frame.
  CoverButtons();
}

void CharityControl::CoverButtons() {
  const std::int32_t coins = record_ ? record_->CurrentCoins() : 0;
  for (size_t i = 0; i < blockers_.size(); ++i) {
    if (GameObject* blocker = blockers_[i].Get()) {
      // The threshold follows the overlay's position, not its button's amount: with 25 coins the
      // overlays for 10 and 20 are hidden and the one for 30 is shown.
      const bool covered = coins < kBlockerStep * static_cast<std::int32_t>(i + 1);
      if (blocker->ActiveSelf() != covered) blocker->SetActive(covered);
    }
  }
}

float CharityControl::Progress(std::int32_t given, std::int32_t goal) {
  // Avoids dividing by zero. Otherwise 30 given of 40 shows 0.75, and 50 of 40 is held at 1.
  if (goal <= 0) return 0;
  return std::clamp(static_cast<float>(given) / static_cast<float>(goal), 0.0f, 1.0f);
}

void CharityControl::UpdateProgress() {
  if (!record_) return;
  if (targetDonation_) targetDonation_->SetText(std::to_string(record_->TargetDonation()));
  if (currentDonation_) currentDonation_->SetText(std::to_string(record_->ProgressDonation()));
  if (progressDonation_)
    progressDonation_->SetNormalizedValue(Progress(record_->ProgressDonation(), record_->TargetDonation()));
}

void CharityControl::Donate(std::int32_t coinsAmount) {
  // A quick second tap after the goal is reached ends here, so one target cannot complete twice in
  // a showing.
  if (!record_ || donationCompleted) return;
  // The amounts come from the screen: nothing beyond the coins in hand is ever given.
  if (coinsAmount <= 0 || coinsAmount > record_->CurrentCoins()) {
    Log::Warning("CharityControl: a donation of " + std::to_string(coinsAmount) + " with " +
                 std::to_string(record_->CurrentCoins()) + " coins in hand is refused");
    return;
  }
  if (StoryManager::Instance) StoryManager::Instance->ForcePlayStoryBlock(StoryEventType::DonationFinished);
  record_->UpdatePlayerCoins(-coinsAmount);
  record_->UpdatePlayerDonationCoins(coinsAmount);
  // The progress before the stars save the record, so a crash never keeps the coins' loss alone.
  donationCompleted = record_->UpdateProgressDonation(coinsAmount) && record_->TargetDonation() > 0;
  if (StarsManager::Instance) {
    StarsManager::Instance->UpdateStars(StarType::community, kStarsPerDonation, true, true);
  } else {
    // No stars manager to save the record, so the changes above are saved here.
    record_->SaveData();
  }
  UpdateProgress();
  WriteJournal(coinsAmount);
  // Last, because it empties the progress and may switch the panel off at once.
  if (donationCompleted) OnDonationCompleted();
}

void CharityControl::WriteJournal(std::int32_t amount) const {
  ActivityLog* journal = ActivityLog::Instance;
  if (!journal) return;
  journal->AddActivity("You Donated " + std::to_string(amount) + " coins.");
  journal->AddActivity_Arabic(ArabicDonationLine(amount));
  journal->ViewCommStarActivity(false, kStarsPerDonation);
}

void CharityControl::OnDonationCompleted() {
  if (!record_) return;
  if (progressDonation_) progressDonation_->SetNormalizedValue(0);
  if (currentDonation_) currentDonation_->SetText("0");
  // Emptied before the count saves the record: a target saved as still full would be reached
  // again by the next coin after a restart.
  record_->ResetPogressDonation();
  record_->UpdateTargetDonationIndex(static_cast<std::int32_t>(donationImages_.size()));
  // Needs the index already moved on, as it works out the reached kind from the record's current
  // target.
  if (TargetCharity::Instance) TargetCharity::Instance->ViewTargetsOnCompeletion();
  FadeOutAndClose();
  // Swallows taps while the panel fades; OnShown takes it away again.
  if (allBlocker_) allBlocker_->SetActive(true);
}

void CharityControl::FadeOutAndClose() {
  Scene* scene = Owner().GetScene();
  CanvasGroup* group = Owner().GetComponent<CanvasGroup>();
  // With nothing to fade, the panel closes at once and the building around it stays open.
  if (!scene || !group) {
    Owner().SetActive(false);
    return;
  }
  fadeId_ = scene->System<Tweener>()
                .Fade(*group, 0, kFadeSeconds)
                .SetEase(Ease::InOutSine)
                .OnComplete([this] {
                  // Cleared first, so that hiding the panel on the next line does not try to
                  // cancel the fade that is just ending.
                  fadeId_ = 0;
                  Owner().SetActive(false);
                  // The whole building closes, so the child sees the town take its new piece.
                  if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
                })
                .Id();
}

// Puts up to three cards back to full size and opacity, on Thanks and on each showing; their
// tweens are cancelled first, as they would write over both.
void CharityControl::ThankYouButtonClicked() {
  Scene* scene = Owner().GetScene();
  for (size_t i = 0; i < panels_.size() && i < 3; ++i) {
    GameObject* card = panels_[i].Get();
    if (!card) continue;
    if (scene) scene->System<Tweener>().Cancel(*card);
    if (CanvasGroup* group = card->GetComponent<CanvasGroup>()) group->alpha = 1;
    card->Transform().localScale = {1, 1};
  }
  if (firstPanelTitles_) firstPanelTitles_->SetActive(true);
}

void CharityControl::OnCloseButtonClicked() {
  Owner().SetActive(false);
}

}  // namespace kt
