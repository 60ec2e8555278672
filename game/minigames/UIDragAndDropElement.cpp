/*
 * Decides what a released element does in the mini-games. OnEndDrag tests the overlap with the
 * target and goes to Hit or Miss, and both branch on the scene's MiniGameMode. Sorting modes share
 * one kind of feedback, including a speed penalty on the running Timer, while the animal mode
 * charges for a treat and moves that game on. The home position recorded by the first OnBeginDrag
 * is what later returns rely on, and OnUpdate separately blocks purchasable elements when coins
 * run low.
 */
#include "game/minigames/UIDragAndDropElement.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/minigames/IAnimalItem.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/IGarbageCollecting.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/Timer.h"
#include "game/sound/AudioControl.h"

namespace kt {
namespace {

constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.5f;

bool SortingMode(MiniGameType mode) {
  // A sorting game played in a panel that gives it no mode of its own runs in Panels mode; the
  // juice shop's fruits get the same feedback, the blender pulsing on each hit.
  return mode == MiniGameType::Garbage || mode == MiniGameType::Panels || mode == MiniGameType::Juice;
}

void Play(AudioEnum sound) {
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(sound);
}

}  // namespace

const ComponentFields<UIDragAndDropElement>& UIDragAndDropElement::Fields() {
  using E = UIDragAndDropElement;
  static const auto fields = ComponentFields<E>()
                                 .Property(
                                     "isDraggable", [](const E& e) { return e.IsDraggable(); },
                                     [](E& e, bool draggable) { e.SetDraggable(draggable); }, BoolValue{})
                                 .Field("isBoughtableItem", &E::isBoughtableItem, BoolValue{})
                                 .Field("target", &E::targetPath, TextValue{})
                                 .Field("panelBought", &E::panelBoughtPath, TextValue{})
                                 .Field("blocker", &E::blockerPath, TextValue{})
                                 .Copied(&E::targetDropArea)
                                 .Copied(&E::panelBought)
                                 .Copied(&E::blocker)
                                 .Copied(&E::parentRectTransform)
                                 .Copied(&E::initPosition)
                                 .Copied(&E::hasInitPosition_);
  return fields;
}

std::unique_ptr<Component> UIDragAndDropElement::Clone() const {
  return Fields().Clone(*this);
}

// References into the copied tree must point at the copies, or a copied element would drop onto
// the original's target and toggle the original's blocker.
void UIDragAndDropElement::RemapReferences(const CopyMap& copies) {
  targetDropArea.Remap(copies);
  panelBought.Remap(copies);
  blocker.Remap(copies);
  parentRectTransform.Remap(copies);
}

// References that are already set, as a copy's can be, are kept; only empty ones are filled from
// the parent and the paths.
void UIDragAndDropElement::OnCreated() {
  if (!parentRectTransform) parentRectTransform = Owner().Parent();
  if (!panelBought && !panelBoughtPath.empty()) panelBought = FindInGame(panelBoughtPath);
  if (!blocker && !blockerPath.empty()) blocker = FindInGame(blockerPath);
}

void UIDragAndDropElement::OnShown() {
  if (MiniGameMode::Get(*this) == MiniGameType::Animal) parentRectTransform = Owner().Parent();
  if (panelBought) panelBought->SetActive(isBoughtableItem);
}

void UIDragAndDropElement::OnUpdate(float /*dt*/) {
  if (!isBoughtableItem || !GameManager::Instance) return;
  // The limit is inclusive: 4 coins block the element, 5 do not. This only ever blocks; when the
  // coins rise again, nothing here hides the blocker or restores dragging.
  if (GameManager::Instance->PlayerData->CurrentCoins() <= kBlockedAtCoins) {
    if (blocker && !blocker->ActiveSelf()) blocker->SetActive(true);
    isDraggable_ = false;
  }
}

void UIDragAndDropElement::OnBeginDrag(const PointerEvent& /*event*/) {
  // Recorded once only. A second drag may start while the element is away from home, and recording
  // then would make that spot its new home.
  if (isDraggable_ && !hasInitPosition_) RecordInitPosition();
}

void UIDragAndDropElement::OnEndDrag(const PointerEvent& /*event*/) {
  if (blocker && blocker->ActiveInHierarchy()) return;
  if (Overlaps(TargetDropArea())) {
    Hit();
  } else {
    Miss();
  }
}

void UIDragAndDropElement::Miss() {
  const MiniGameType mode = MiniGameMode::Get(*this);
  // Returns at once, since a destroyed element must not go on to fly home.
  if (mode == MiniGameType::Food) {
    Owner().Destroy();
    return;
  }
  if (SortingMode(mode)) {
    Play(AudioEnum::wrongAnswer);
    // The penalty compounds: from speed 1, three misses give 2, 4 and then 8. Without a running
    // timer only the sound is left.
    if (Timer* timer = RunningTimer()) timer->DoubleSpeed();
  }
  FlyBack();
}

Timer* UIDragAndDropElement::RunningTimer() const {
  // A game may hold several timers, one a step; the running one is the penalty's.
  const MiniGameBase* game = Owner().GetComponentInParent<MiniGameBase>();
  // The search covers the element's own game, or the whole scene when no MiniGameBase is above it.
  // The first active timer found is used.
  const GameObject* under = game ? &game->Owner() : GetScene() ? &GetScene()->Root() : nullptr;
  if (!under) return nullptr;
  std::vector<Timer*> timers;
  under->GetComponentsInChildren(timers);
  for (Timer* timer : timers) {
    if (timer->IsActiveAndEnabled()) return timer;
  }
  return nullptr;
}

void UIDragAndDropElement::Hit() {
  // The listeners may end the game; what follows then acts on an object about to go.
  OnCorrectDropFinished.Raise(Owner().Transform());
  // Read after the event, so if a listener changes the mode, the new one picks the branch.
  const MiniGameType mode = MiniGameMode::Get(*this);
  if (SortingMode(mode)) {
    if (GameObject* bin = targetDropArea.Get()) SortedIntoBin(*bin);
  } else if (mode == MiniGameType::Animal) {
    FedToAnimal();
  }
}

// A scene without a recycling game only skips the count; the sound, the pulse and the flight still
// happen.
void UIDragAndDropElement::SortedIntoBin(GameObject& bin) {
  if (auto* recycling = GetScene()->FindComponent<IGarbageCollecting>())
    recycling->FilledBaskectsIncreament();
  Play(AudioEnum::bin);
  Tweener& tweener = GetScene()->System<Tweener>();
  // A second piece can land while the bin is still pulsing. Cancelling and going back to scale 1
  // makes each pulse start from the normal size, so quick hits don't leave the bin enlarged.
  tweener.Cancel(bin);
  bin.Transform().localScale = {1, 1};
  tweener.Scale(bin, {kPulseScale, kPulseScale}, kPulseSeconds).SetEase(Ease::InOutSine).SetPingPong(1);
  FlyTo(bin.Transform().WorldPosition());
}

void UIDragAndDropElement::FedToAnimal() {
  auto* treat = Owner().GetComponent<IAnimalItem>();
  // CalculateCost takes the coins as well as checking them, so it must be called just once for a
  // drop.
  if (treat && treat->CalculateCost()) {
    if (auto* animals = Owner().GetComponentInParent<IAnimalMiniGame>()) {
      animals->ShowTreatsInPlate(treat->TreatType());
      animals->OnNextStage(Owner().Transform());
    }
  }
  // Outside the payment check: a treat the player can't pay for goes home too, set there directly
  // with no flight.
  if (hasInitPosition_) Owner().Transform().SetWorldPosition(initPosition);
}

// Does nothing without a home parent. The flight's goal is a world position, so it names the same
// spot whichever parent the element is under.
void UIDragAndDropElement::ReturnToStartPosition() {
  if (!parentRectTransform) return;
  FlyTo(parentRectTransform->Transform().WorldPosition());
  Owner().SetParent(*parentRectTransform);
}

}  // namespace kt
