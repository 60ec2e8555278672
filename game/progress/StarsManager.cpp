#include "game/progress/StarsManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/progress/SingleStar.h"
#include "game/sound/AudioControl.h"

namespace kt {
namespace {

// The image scales up from nothing after its delay while it turns once, right away.
void Pop(Image& image, float delay, Tweener& tweener) {
  GameObject& star = image.Owner();
  star.Transform().localScale = {0, 0};
  tweener.Cancel(star);
  tweener.Scale(star, {1, 1}, StarsManager::kPopSeconds)
      .SetEase(Ease::OutBack)
      .SetOvershoot(StarsManager::kPopOvershoot)
      .SetDelay(delay);
  star.Transform().localRotation = 0;
  tweener.RotateBy(star, -360, StarsManager::kPopSeconds).SetEase(Ease::InCubic);
}

// Image i shows value - i, so 2.5 fills 1, 1, 0.5, 0, 0. An image that was not full and now
// shows something pops, each 0.2 s after the previous one; full images staying full keep still.
void RefreshRow(const std::vector<Ref<Image>>& images, float value, Tweener* tweener) {
  float delay = 0;
  for (size_t i = 0; i < images.size(); ++i) {
    Image* image = images[i].Get();
    if (!image) continue;
    const float before = image->fillAmount;
    image->fillAmount = std::clamp(value - static_cast<float>(i), 0.0f, 1.0f);
    if (before < 1 && image->fillAmount > 0 && tweener) {
      Pop(*image, delay, *tweener);
      delay += StarsManager::kPopStagger;
    }
  }
}

}  // namespace

void StarsManager::OnInstanceCreated() {
  if (!playerData && GameManager::Instance) playerData = GameManager::Instance->PlayerData;
  const ScreenParts parts(Owner(), "StarsManager");
  parts.FillChildren(joyStarImages, kJoyRow, kRowStar);
  parts.FillChildren(commStarImages, kCommunityRow, kRowStar);
  parts.FillChildren(finantialStarImages, kFinancialRow, kRowStar);
  parts.Fill(starObject, kStarObject);
  parts.Fill(starObjectSpawn, kStarObjectSpawn);
  if (starObject) {
    // Only its copies fly; left active, the original would fly off and take the template with it.
    starObject->SetActive(false);
    flyingStar_ = ObjectTemplate::CopyOf(*starObject);
  }
}

void StarsManager::OnFirstFrame() {
  CoinsTarget();
  if (playerData) {
    // Showing what was saved is not earning it again: the running totals already hold it.
    Change(StarType::joy, playerData->JoyBar(), false);
    Change(StarType::community, playerData->CommunityEngagementBar(), false);
    Change(StarType::Finantial, playerData->FinancialAwarenessBar(), false);
  }
  RefreshRows();
}

void StarsManager::UpdateStars(StarType starType, float amount, bool playAudio, bool isSaveData) {
  Change(starType, amount, true);
  RefreshRows();
  if (isSaveData) SaveStars();
  if (playAudio && AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::starGain);
}

void StarsManager::UpdateStars(const ActionStars& actionStars) {
  if (actionStars.joyStar > 0) UpdateStars(StarType::joy, actionStars.joyStar, true, true);
  if (actionStars.commEngagementStar > 0)
    UpdateStars(StarType::community, actionStars.commEngagementStar, true, true);
  if (actionStars.finantialAwarenessStar > 0) {
    UpdateStars(StarType::Finantial, actionStars.finantialAwarenessStar, true, true);
  }
}

void StarsManager::ResetStars() {
  joyStars_ = 0;
  commStars_ = 0;
  financialStars_ = 0;
}

void StarsManager::GiveTestStars() {
  UpdateStars(StarType::community, 1, true, true);
  UpdateStars(StarType::joy, 1, true, true);
  UpdateStars(StarType::Finantial, 1, true, true);
}

void StarsManager::Change(StarType starType, float amount, bool countInTotals) {
  if (!std::isfinite(amount)) {
    Log::Warning("StarsManager: a star change of " + std::to_string(amount) +
                 " is not a number of stars; nothing changes");
    return;
  }
  float* value = nullptr;
  void (PlayerData::*total)(float) = nullptr;
  switch (starType) {
    case StarType::joy:
      value = &joyStars_;
      total = &PlayerData::CalculateAccumulativeJoyStars;
      break;
    case StarType::community:
      value = &commStars_;
      total = &PlayerData::CalculateAccumulativeCommStars;
      break;
    case StarType::Finantial:
      value = &financialStars_;
      total = &PlayerData::CalculateAccumulativeFinStars;
      break;
    default:
      return;
  }
  const float old = *value;
  *value = old + amount;
  // The totals hear of the whole change, what the clamp below cuts off included.
  if (countInTotals && playerData) (playerData->*total)(*value - old);
  if (starType != StarType::Finantial) {
    *value = std::clamp(*value, 0.0f, kMaxStars);
  } else if (*value < 0) {
    *value = 0;
  } else if (*value >= kMaxStars) {
    *value = 0;
    ++unpaidCashIns_;
    ReleaseStars();
  }
}

void StarsManager::RefreshRows() {
  Tweener* tweener = GetScene() ? &GetScene()->System<Tweener>() : nullptr;
  RefreshRow(joyStarImages, joyStars_, tweener);
  RefreshRow(commStarImages, commStars_, tweener);
  RefreshRow(finantialStarImages, financialStars_, tweener);
}

// One step of a cash-in. A cash-in that starts while another runs takes the stars still to
// release from the same count, so together they send five, and each pays its own coins.
void StarsManager::ReleaseStars() {
  Scene* scene = GetScene();
  if (!scene) {
    PayCashIn();
    return;
  }
  if (nmOfStars > 0) {
    SpawnFlyingStar();
    --nmOfStars;
  }
  Scheduler& scheduler = scene->System<Scheduler>();
  if (nmOfStars > 0) {
    scheduler.After(Owner(), kReleaseInterval, [this] { ReleaseStars(); });
  } else {
    scheduler.After(Owner(), kPayDelay, [this] { PayCashIn(); });
  }
}

void StarsManager::SpawnFlyingStar() {
  GameObject* spawn = starObjectSpawn.Get();
  if (!spawn || !starObject) return;  // reported when the parts were looked up
  std::unique_ptr<GameObject> built = flyingStar_.Build();
  if (!built) return;
  GameObject& star = spawn->AddChild(std::move(built));
  star.SetActive(true);
  star.Transform().localRotation = 0;
  const float along = kFlyingStarSpacing * static_cast<float>(kFlyingStars - nmOfStars);
  star.Transform().SetWorldPosition(spawn->Transform().WorldPosition() + Vec2{along, 0});
  SingleStar* flying = star.GetComponent<SingleStar>();
  if (!flying) flying = &star.AddComponent<SingleStar>();
  flying->target = CoinsTarget();
}

void StarsManager::PayCashIn() {
  nmOfStars = kFlyingStars;
  if (unpaidCashIns_ > 0) --unpaidCashIns_;
  if (!playerData) return;
  playerData->UpdatePlayerCoins(kCashInCoins);
  SaveStars();
}

void StarsManager::SaveStars() {
  if (!playerData) return;
  const float unpaid = kMaxStars * static_cast<float>(unpaidCashIns_);
  playerData->SavePlayerStars(joyStars_, commStars_, financialStars_ + unpaid);
}

GameObject* StarsManager::CoinsTarget() {
  if (coinsTarget || !GetScene()) return coinsTarget.Get();
  if (coinsTargetPath.empty()) {
    Log::Warning("StarsManager on " + Owner().Path() +
                 ": no coinsTargetPath; flying stars vanish where they appear");
    return nullptr;
  }
  // The HUD sits beside the stars wherever the town nests them both.
  for (const GameObject* above = Owner().Parent(); above && !coinsTarget; above = above->Parent()) {
    coinsTarget = above->Find(coinsTargetPath);
  }
  if (!coinsTarget) {
    Log::Warning("StarsManager on " + Owner().Path() + ": no object at " + coinsTargetPath +
                 " for the flying stars to reach; they vanish where they appear");
  }
  return coinsTarget.Get();
}

}  // namespace kt
