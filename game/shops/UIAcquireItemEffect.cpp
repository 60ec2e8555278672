/*
 * Opens a panel for a received item and closes it on the continue press. The two
 * TransactionManager events differ here only in whether the eating part is shown; both end in
 * Show, which restarts the fade and the picture's growth. The subscriptions are kept in members,
 * and parts are tested before use because the layout may lack them.
 */
#include "game/shops/UIAcquireItemEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/Item.h"
#include "game/core/StoryEventType.h"
#include "game/economy/TransactionManager.h"
#include "game/story/StoryManager.h"

namespace kt {

void UIAcquireItemEffect::OnCreated() {
  const ScreenParts parts(Owner(), "UIAcquireItemEffect");
  parts.Fill(mainPanel, kMain);
  parts.Fill(canvasGroupMain, kMain);
  parts.Fill(imageMain, kItem);
  parts.Fill(eatPanel, kEat, true);
  parts.FillChildren(stars, kStars);
  continue_ = parts.OnClick(kContinue, [this] { OnContinueButtonClicked(); });
  if (mainPanel) mainPanel->SetActive(false);
}

void UIAcquireItemEffect::OnFirstFrame() {
  Tweener& tweener = GetScene()->System<Tweener>();
  std::uniform_real_distribution<float> factor(0.6f, 1.4f), seconds(1.5f, 2.5f);
  for (const Ref<GameObject>& star : stars) {
    if (!star) continue;
    // One factor serves both axes, so a star keeps its proportions. Each star draws its own size
    // and time, so they do not pulse in step.
    const float to = factor(random_);
    tweener.Scale(*star, {to, to}, seconds(random_)).SetEase(Ease::InOutSine).SetPingPong();
  }
  if (TransactionManager* transactions = TransactionManager::Instance) {
    got_ = transactions->OnPlayerGotItem.Subscribe([this](const Item& item) { OnPlayerGotItem(item); });
    eaten_ = transactions->OnPlayerGotConsumbleItem.Subscribe(
        [this](const Item& item) { OnPlayerGotConsumbleItem(item); });
  }
}

void UIAcquireItemEffect::OnPlayerGotItem(const Item& item) {
  // The part keeps its state from the item before, so a plain item after food has to hide it.
  if (eatPanel) eatPanel->SetActive(false);
  Show(item);
}

void UIAcquireItemEffect::OnPlayerGotConsumbleItem(const Item& item) {
  if (eatPanel) eatPanel->SetActive(true);
  Show(item);
}

void UIAcquireItemEffect::Show(const Item& item) {
  if (!mainPanel || !GetScene()) return;
  mainPanel->SetActive(true);
  Tweener& tweener = GetScene()->System<Tweener>();
  if (canvasGroupMain) {
    // An item may arrive while the last fade still runs; cancelling it lets the alpha start again
    // from 0 without two tweens writing to it.
    tweener.Cancel(*mainPanel);
    canvasGroupMain->alpha = 0;
    tweener.Fade(*canvasGroupMain, 1, 0.5f).SetEase(Ease::InOutSine);
  }
  if (imageMain) {
    imageMain->picture = item.itemIcon;
    GameObject& picture = imageMain->Owner();
    tweener.Cancel(picture);
    picture.Transform().localScale = {0.5f, 0.5f};
    tweener.Scale(picture, {1, 1}, 1).SetEase(Ease::OutBack).SetOvershoot(3);
  }
}

void UIAcquireItemEffect::OnContinueButtonClicked() {
  if (mainPanel) mainPanel->SetActive(false);
  if (StoryManager::Instance) StoryManager::Instance->IntiateStory(StoryEventType::BoughtItem);
}

}  // namespace kt
