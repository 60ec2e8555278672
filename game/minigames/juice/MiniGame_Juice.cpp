/*
 * Runs a round of juice making, from the dropped fruits to the star reward. PrepareTheGame listens
 * for drops and resets the round; each accepted fruit costs coins and raises the juice in the
 * blender. The ready button fixes the score from the number of fruits and starts a chain of tweens
 * that ends by showing the drink button. Drinking pays the stars and reports success, while the
 * back button ends the round as cancelled.
 */
#include "game/minigames/juice/MiniGame_Juice.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/core/StoryEventType.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/juice/IngredientElement.h"
#include "game/minigames/juice/JuiceShopProgressionListener.h"
#include "game/progress/StarsManager.h"
#include "game/sound/AudioControl.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

constexpr float kFadeSeconds = 1;
constexpr float kFillSeconds = 0.5f;
// Taken off the fruit colour's alpha, so an opaque 1 becomes 0.8 and the juice is slightly
// see-through.
constexpr float kAlphaDrop = 0.2f;
constexpr float kCupStartScale = 2;

void Play(AudioEnum sound) {
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(sound);
}

}  // namespace

void MiniGame_Juice::OnCreated() {
  const ScreenParts parts(Owner(), "MiniGame_Juice");
  panels_.Fill(parts, kPanels);
  parts.Fill(juiceImage1_, kBlenderJuice);
  parts.Fill(juiceImage2_, kCupJuice);
  parts.Fill(blocker_, kBlocker);
  parts.Fill(readyButton_, kReady);
  parts.Fill(goBackButton_, kBack);
  parts.Fill(drinkButton_, kDrink);
  parts.Fill(txScore_, kScore);
  parts.Fill(hintText_, kHint);
  parts.Fill(rectBlender_, kBlender);
  parts.Fill(rectCupJuicer_, kCup);
  canvasGroupMain_ = Owner().GetComponent<CanvasGroup>();
  // Added when the layout has none, so the later code can use the group without a null check.
  if (!canvasGroupMain_) canvasGroupMain_ = &Owner().AddComponent<CanvasGroup>();
  clicks_.push_back(parts.OnClick(kReady, [this] { ReadyButtonClicked(); }));
  clicks_.push_back(parts.OnClick(kDrink, [this] { OnFinish(); }));
  clicks_.push_back(parts.OnClick(kBack, [this] { OnFinishButtonClicked(); }));
}

// Lets go of the drop subscriptions. PrepareTheGame makes new ones, so it has to run again before
// a reopened game reacts to fruits.
void MiniGame_Juice::OnHidden() {
  drops_.clear();
}

void MiniGame_Juice::PrepareTheGame(bool isAutoStartAfterPrepareing) {
  Tweener& tweener = GetScene()->System<Tweener>();
  // A fade still running from an earlier opening would otherwise compete with the new one over the
  // alpha.
  tweener.Cancel(Owner());
  Owner().SetActive(true);
  canvasGroupMain_->alpha = 0;
  tweener.Fade(*canvasGroupMain_, 1, kFadeSeconds).SetEase(Ease::InSine);
  drops_ = panels_.ListenToDrops([this](UIDragAndDropElement& fruit) { OnFruitDropped(fruit); });
  ResetGame();
  // When the game doesn't start by itself, it stays visible but takes no input until StartTheGame.
  canvasGroupMain_->interactable = isAutoStartAfterPrepareing;
}

void MiniGame_Juice::StartTheGame() {
  canvasGroupMain_->interactable = true;
}

// Puts every part back to the start of a round, including what Blend changed: the blender was
// shrunk to nothing and hidden, and the cup was left showing.
void MiniGame_Juice::ResetGame() {
  if (hintText_) hintText_->SetActive(true);
  currentIngredientFillAmount = 0;
  currentIngredientCount = 0;
  if (juiceImage1_) {
    juiceImage1_->Owner().SetActive(false);
    juiceImage1_->fillAmount = 0;
  }
  if (goBackButton_) goBackButton_->SetActive(true);
  if (drinkButton_) drinkButton_->SetActive(false);
  if (readyButton_) readyButton_->SetActive(false);
  if (rectCupJuicer_) {
    rectCupJuicer_->SetActive(false);
    rectCupJuicer_->Transform().localScale = {kCupStartScale, kCupStartScale};
  }
  if (rectBlender_) {
    rectBlender_->SetActive(true);
    rectBlender_->Transform().localScale = {1, 1};
  }
  if (blocker_) blocker_->SetActive(false);
  panels_.Reset();
  // Done before the panels slide in, so they arrive with the day's fruits already chosen. The
  // listener is optional.
  if (auto* levels = Owner().GetComponent<JuiceShopProgressionListener>()) levels->InitializeBasedOnLevel();
  panels_.SlideIn(0);
}

// Accepts a fruit only if there is a player record, the coins cover its price and the blender has
// room. The checks come before any change, so a refused fruit costs nothing and leaves the count
// as it was.
void MiniGame_Juice::OnFruitDropped(UIDragAndDropElement& fruit) {
  PlayerData* record = GameManager::Instance ? GameManager::Instance->PlayerData : nullptr;
  if (!record || record->CurrentCoins() < kFruitPrice || currentIngredientCount >= kMostFruits) {
    Refuse(fruit);
    return;
  }
  if (readyButton_) readyButton_->SetActive(true);
  // Paid coins are kept even if the game ends before the juice is drunk.
  record->UpdatePlayerCoins(-kFruitPrice);
  // Saved with each fruit, not at the end of the round.
  record->SaveData();
  if (juiceImage1_) {
    juiceImage1_->Owner().SetActive(true);
    const auto* ingredient = fruit.Owner().GetComponent<IngredientElement>();
    Color color = ingredient ? ingredient->JuiceColor : Color{1, 1, 1, 1};
    color.a -= kAlphaDrop;
    juiceImage1_->color = color;
    // The target comes from the running total, not from the fill shown on screen. A second fruit
    // dropped during the first one's tween therefore still aims at twice kFillPerFruit.
    GetScene()->System<Tweener>().Fill(*juiceImage1_, currentIngredientFillAmount + kFillPerFruit,
                                       kFillSeconds);
    // The cup takes the colour of the latest fruit; colours aren't mixed.
    if (juiceImage2_) juiceImage2_->color = color;
  }
  currentIngredientFillAmount += kFillPerFruit;
  currentIngredientCount += 1;
  // The last fruit that fits raises the blocker at once; the ready button is already showing by
  // then.
  if (currentIngredientCount >= kMostFruits && blocker_) blocker_->SetActive(true);
  fruit.Owner().SetActive(false);
}

void MiniGame_Juice::Refuse(UIDragAndDropElement& fruit) {
  // The drop has already sent the fruit towards the blender; once that flight is made, it goes
  // home instead.
  Play(AudioEnum::wrongAnswer);
  GameObject* object = &fruit.Owner();
  UIDragAndDropElement* element = &fruit;
  Tweener& tweener = GetScene()->System<Tweener>();
  // The delayed call leaves the drop handling time to start its flight, which is then cancelled. A
  // fruit with no recorded start position stays where the cancel stopped it.
  tweener.DelayedCall(*object, 0, [object, element, &tweener] {
    tweener.Cancel(*object);
    if (element->HasInitPosition()) object->Transform().SetWorldPosition(element->initPosition);
  });
}

// Fixes finalScore, which OnFinish pays out later, so this has to come first. The blocker and the
// hidden ready button keep the round from changing while the blender runs.
void MiniGame_Juice::ReadyButtonClicked() {
  finalScore = currentIngredientCount * kStarsPerFruit;
  if (txScore_) txScore_->SetText("+" + StarAmountText::Format(finalScore));
  if (blocker_) blocker_->SetActive(true);
  if (readyButton_) readyButton_->SetActive(false);
  if (hintText_) hintText_->SetActive(false);
  panels_.SlideOut(0);
  Play(AudioEnum::blender);
  Blend();
}

// Plays the blender's pulsing, its shrinking, the cup's entrance and the drink button in turn.
// Each step starts when the one before completes, so a missing blender or cup ends the chain there
// and the drink button never shows.
void MiniGame_Juice::Blend() {
  if (!rectBlender_) return;
  Tweener& tweener = GetScene()->System<Tweener>();
  GameObject& blender = *rectBlender_;
  tweener.Scale(blender, {1.5f, 1.5f}, 0.4f)
      .SetEase(Ease::InOutSine)
      .SetPingPong(3)
      .SetDelay(0.1f)
      .OnComplete([this, &blender, &tweener] {
        tweener.Scale(blender, {0, 0}, 0.4f).SetEase(Ease::InSine).OnComplete([this, &blender, &tweener] {
          blender.SetActive(false);
          if (!rectCupJuicer_) return;
          GameObject& cup = *rectCupJuicer_;
          cup.SetActive(true);
          // Replaces the scale from ResetGame: the cup starts at full width and a quarter of its
          // height, then springs up, with OutBack overshooting a little before it settles.
          cup.Transform().localScale = {1, 0.25f};
          tweener.Scale(cup, {1, 1}, 0.65f).SetEase(Ease::OutBack).OnComplete([this, &tweener] {
            // Once the cup stands ready, the back button gives way to the drink button, so the
            // round ends with its reward.
            if (goBackButton_) goBackButton_->SetActive(false);
            if (!drinkButton_) return;
            drinkButton_->SetActive(true);
            drinkButton_->Transform().localScale = {0.7f, 0.7f};
            tweener.Scale(*drinkButton_, {1, 1}, 1).SetEase(Ease::OutBack);
          });
        });
      });
}

// Reached from the drink button, which shows only after ReadyButtonClicked has set finalScore. The
// star, story and journal services are each optional, and a missing one skips just its own part.
void MiniGame_Juice::OnFinish() {
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::joy, finalScore, true, true);
  FinishGame(GameEndStat::Success);
  if (StoryManager::Instance) StoryManager::Instance->IntiateStory(StoryEventType::JuiceDone);
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->ViewJoyStarActivity(false, finalScore);
    journal->AddActivity("You Finished Juice Mini game ", StoryEventType::MiniGameFinished);
    journal->AddActivity_Arabic("لقد انهيت لعبة العصير ");
  }
}

// Gives no stars and sends no story event or journal entry. The back button stays up during
// blending, so a round can still be cancelled then.
void MiniGame_Juice::OnFinishButtonClicked() {
  FinishGame(GameEndStat::Cancelled);
}

}  // namespace kt
