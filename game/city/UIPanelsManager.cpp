/*
 * Carries a tap through to an open panel and back. OpenPanel stores the target type,
 * OnGirlReachedTheBuilding opens that type's panel, and CloseCurrentOpenedPanel undoes the
 * opening. The clock's day reset starts a separate chain, StartDayFadingEffect, FadeOut and
 * FadeEnd, linked by delayed calls on the manager's own object. Both paths share the day clock's
 * stopped state, so the order in which they stop and release it matters.
 */
#include "game/city/UIPanelsManager.h"

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/city/CharacterPatrolling.h"
#include "game/core/GameManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/progress/HudManager.h"
#include "game/sound/AudioControl.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

constexpr float kBlockerFade = 0.5f;
constexpr float kFadeIn = 1;
constexpr float kCaptionIn = 0.7f;
constexpr float kShown = 2;
constexpr float kFadeOut = 2;
constexpr float kCaptionOut = 1;
// The canvas's height in reference pixels: the caption comes from one screen below.
constexpr float kScreen = 1080;

// Null when there is no game manager, so callers test the result before using it.
PlayerData* Record() {
  return GameManager::Instance ? GameManager::Instance->PlayerData : nullptr;
}

}  // namespace

void UIPanelsManager::OnInstanceCreated() {
  const ScreenParts parts(Owner(), "UIPanelsManager");
  parts.Fill(blocker_, kBlocker);
  parts.Fill(fade_, kFade);
  parts.Fill(caption_, kCaption);
  parts.Fill(daysCount_, kDaysCount);
  inventory_ = parts.Find<BasePanel>(kInventory, true);
  if (blocker_) blocker_->SetActive(false);
  if (fade_) fade_->Owner().SetActive(false);
}

void UIPanelsManager::OnFirstFrame() {
  // Read before any fade runs: a fade leaves the caption one screen above this place, and the next
  // one starts from here again.
  if (caption_) captionStart_ = caption_->Transform().LocalPosition();
  if (TimeManager::Instance) {
    dayReset_ = TimeManager::Instance->OnDayReset.Subscribe([this] { StartDayFadingEffect(); });
  } else {
    Log::Warning("UIPanelsManager: no day clock; no new-day fade");
  }
}

void UIPanelsManager::OnUpdate(float /*dt*/) {
  // A game ended over an open panel lets the clock go; the panel holds it again. A panel slid
  // out by its type stays named but holds nothing, or a game ended after it could not restart it.
  if (currentOpenedPanel_ && currentOpenedPanel_->IsOpen() && TimeManager::Instance &&
      !TimeManager::Instance->stopTimer) {
    TimeManager::SetStopped(true);
  }
}

// A kept entry counts only while its reference resolves and its panel still has the asked type;
// otherwise the whole map is rebuilt. With two panels of one type the first in the tree wins, both
// in the map, as try_emplace keeps existing entries, and in the result. A type without a panel
// gives null and is searched for again on the next call.
BasePanel* UIPanelsManager::PanelOf(BuildingType type) const {
  if (const auto kept = panels_.find(type); kept != panels_.end()) {
    if (BuildingsBaseUIPanel* panel = kept->second.Get(); panel && panel->_type == type) return panel;
  }
  std::vector<BuildingsBaseUIPanel*> panels;
  Owner().GetComponentsInChildren(panels);
  panels_.clear();
  BuildingsBaseUIPanel* found = nullptr;
  for (BuildingsBaseUIPanel* panel : panels) {
    panels_.try_emplace(panel->_type, panel);
    if (!found && panel->_type == type) found = panel;
  }
  return found;
}

// The stored type is read only on arrival, so a second tap during the walk replaces the first
// target. A type without a panel is stored too, but raises no event.
void UIPanelsManager::OpenPanel(BuildingType type) {
  currentTargetType_ = type;
  if (Scene* scene = Owner().GetScene()) scene->System<Tweener>().Cancel(Owner());
  if (BasePanel* panel = PanelOf(type)) OnPanelChosen.Raise(*panel);
}

// Types left to the default, such as the recycling booth, open without a story cue.
std::optional<StoryEventType> UIPanelsManager::CueOf(BuildingType type) {
  switch (type) {
    case BuildingType::Gift_Shop:
      return StoryEventType::GiftShop;
    case BuildingType::Market:
      return StoryEventType::Market;
    case BuildingType::Community_Service:
      return StoryEventType::FoodBankOpen;
    case BuildingType::Education:
      return StoryEventType::QuizOpen;
    case BuildingType::JuiceShop:
      return StoryEventType::JuiceShop;
    default:
      return std::nullopt;
  }
}

// A yes for a booth also locks it in the player's record, so ask once per opening and only when
// the panel is sure to open. Other buildings are not limited, and without a record nothing is
// locked or refused.
bool UIPanelsManager::BoothOpens(BuildingType type) {
  PlayerData* record = Record();
  if (!record) return true;
  if (type == BuildingType::JuiceShop) {
    if (record->IsJuicelock()) {
      Force(StoryEventType::JuiceComeNextDay);
      return false;
    }
    record->LockJuiceBooth();
  } else if (type == BuildingType::RecycleBooth) {
    if (record->IsRecyclelock()) {
      Force(StoryEventType::RecycleComeNextDay);
      return false;
    }
    record->LockReycleBooth();
  }
  return true;
}

void UIPanelsManager::OnGirlReachedTheBuilding() {
  // Has to come first: closing empties the mode and releases the clock, which would undo the steps
  // below.
  CloseCurrentOpenedPanel();
  BasePanel* panel = PanelOf(currentTargetType_);
  // Looked up before BoothOpens, so a booth without a panel does not use up its visit.
  if (!panel) {
    Log::Warning("UIPanelsManager: no panel for the building " + std::string(EnumName(currentTargetType_)));
    return;
  }
  // A closed booth opens nothing, so nothing is left to close.
  if (!BoothOpens(currentTargetType_)) return;
  currentOpenedPanel_ = panel;
  // Before the panel shows: a game its opening starts, or the panel itself, sets its own mode.
  MiniGameMode::Set(*this, MiniGameType::Panels);
  panel->Open();
  if (panel->InNeedForInventory()) OpenInventory();
  if (BasePanel* second = panel->SecondPanel()) second->Open();
  ShowBlocker();
  if (auto cue = CueOf(currentTargetType_)) Tell(*cue);
  // Stopped last, after the panel, the inventory, the second panel and the story cue have had
  // their turn.
  TimeManager::SetStopped(true);
}

void UIPanelsManager::ShowBlocker() {
  if (!blocker_) return;
  // Active before the early return below, so the blocker stands even where its fade cannot play
  // for lack of a CanvasGroup or a scene.
  blocker_->SetActive(true);
  CanvasGroup* group = blocker_->GetComponent<CanvasGroup>();
  Scene* scene = Owner().GetScene();
  if (!group || !scene) return;
  group->alpha = 0;
  scene->System<Tweener>().Fade(*group, 1, kBlockerFade).SetEase(Ease::OutSine);
}

void UIPanelsManager::CloseCurrentOpenedPanel() {
  if (!currentOpenedPanel_) return;
  currentOpenedPanel_->Close();
  if (BasePanel* second = currentOpenedPanel_->SecondPanel()) second->Close();
  CloseInventory();
  // Cleared before the cue and the clock. OnUpdate would stop the clock again while this names an
  // open panel, and a listener that calls back into this method now returns at its first line.
  currentOpenedPanel_ = nullptr;
  MiniGameMode::Set(*this, MiniGameType::Empty);
  Tell(StoryEventType::ClosePanel);
  HideImageBlocker();
  TimeManager::SetStopped(false);
  Save();
}

// The current panel, the mode and the blocker stay as they are, even when this type's panel is the
// current one; CloseCurrentOpenedPanel is still needed to free the town.
void UIPanelsManager::ClosePanel(BuildingType type) {
  if (BasePanel* panel = PanelOf(type)) panel->Close();
  Save();
  CloseInventory();
}

void UIPanelsManager::OpenInventory() {
  if (inventory_) inventory_->Open();
}

void UIPanelsManager::CloseInventory() {
  if (inventory_ && inventory_->IsOpen()) inventory_->Close();
}

void UIPanelsManager::HideImageBlocker() {
  if (blocker_) blocker_->SetActive(false);
}

// Listeners hear the cue before the story manager gets it, and hear it even when there is no story
// manager.
void UIPanelsManager::Tell(StoryEventType cue) {
  OnStoryCue.Raise(cue);
  if (StoryManager::Instance) StoryManager::Instance->IntiateStory(cue);
}

void UIPanelsManager::Force(StoryEventType block) {
  OnForcedStoryBlock.Raise(block);
  if (StoryManager::Instance) StoryManager::Instance->ForcePlayStoryBlock(block);
}

void UIPanelsManager::Save() {
  if (PlayerData* record = Record()) record->SaveData();
}

void UIPanelsManager::StartDayFadingEffect() {
  Scene* scene = Owner().GetScene();
  // Without one of these parts the new day gets no fade, and an open panel and the clock are left
  // alone.
  if (!scene || !fade_ || !caption_ || !daysCount_) return;
  // Closing a panel lets the clock go, so it comes first: the fade holds the new day to its end.
  CloseCurrentOpenedPanel();
  TimeManager::SetStopped(true);
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::NewDay);
  fade_->Owner().SetActive(true);
  const PlayerData* record = Record();
  const int day = record ? record->DaysCount() : 0;
  const bool arabic = record && record->isArabic;
  daysCount_->SetFont(arabic ? "arabic" : "sans");
  daysCount_->SetRightToLeft(arabic);
  // On day 3 the English caption reads "Day 3"; without a record it is the English one with 0.
  daysCount_->SetText((arabic ? captionArabic : captionEng) + " " + std::to_string(day));
  Tweener& tweener = scene->System<Tweener>();
  // Clears what an earlier fade may have left: its tweens on the caption and the fade, and its
  // pending FadeOut or FadeEnd on the manager's object, which would otherwise cut into this one.
  tweener.Cancel(*caption_);
  tweener.Cancel(fade_->Owner());
  tweener.Cancel(Owner());
  fade_->alpha = 0;
  tweener.Fade(*fade_, 1, kFadeIn);
  caption_->Transform().localScale = {0, 0};
  caption_->Transform().SetLocalPosition({captionStart_.x, captionStart_.y + kScreen});
  tweener.MoveLocal(*caption_, captionStart_, kCaptionIn).SetEase(Ease::OutSine);
  // Growth waits for the slide: 0.7 seconds of moving and 0.5 of growing bring the caption to full
  // size at 1.2 seconds, ahead of FadeOut at 2.
  tweener.Scale(*caption_, {1, 1}, 0.5f).SetEase(Ease::OutBack).SetDelay(kCaptionIn);
  tweener.DelayedCall(Owner(), kShown, [this] { FadeOut(); });
}

// Relies on StartDayFadingEffect having checked the scene, the fade and the caption before it
// scheduled this call.
void UIPanelsManager::FadeOut() {
  Tweener& tweener = Owner().GetScene()->System<Tweener>();
  // Behind the dark screen the child goes home for the new day.
  if (CharacterPatrolling::Instance) CharacterPatrolling::Instance->MovePlayerToHome();
  if (PlayerData* record = Record()) {
    if (HudManager::Instance) HudManager::Instance->UpdateDays(record->DaysCount());
    // The allowance the new day brought, counted and saved with the day.
    record->OnUpdatePlayerCoins.Raise(record->CurrentCoins());
  }
  tweener.Fade(*fade_, 0, kFadeOut);
  tweener.MoveLocal(*caption_, {captionStart_.x, captionStart_.y - kScreen}, kCaptionOut)
      .SetEase(Ease::OutSine);
  // This wait equals kFadeOut, 2 seconds, so the fade is switched off just as it turns
  // transparent. Change one without the other and it is cut short or lingers.
  tweener.DelayedCall(Owner(), kShown, [this] { FadeEnd(); });
}

// Ends the hold on the clock about four seconds after the fade began. Should a panel be open by
// now, the next OnUpdate stops the clock again.
void UIPanelsManager::FadeEnd() {
  TimeManager::SetStopped(false);
  if (fade_) fade_->Owner().SetActive(false);
}

}  // namespace kt
