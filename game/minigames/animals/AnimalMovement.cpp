/*
 * Moves a pet through one trip as a chain of tweens and events. GoToDish walks it over,
 * OnEndedMove leads to Arrived, which waits out the meal and sends it back, and OnBackToStart
 * leads to Home, which hands control to the game through OnNextStage. The two events are
 * subscribed while the pet is shown and dropped when it is hidden, so a trip needs a shown pet.
 * Petting runs beside this and does not touch busy_.
 */
#include "game/minigames/animals/AnimalMovement.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/animals/CharacterAnimation.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

constexpr float kMoveSeconds = 1;
constexpr float kMirrorSeconds = 0.2f;
constexpr float kJumpSeconds = 2;

}  // namespace

const ComponentFields<AnimalMovement>& AnimalMovement::Fields() {
  using E = AnimalMovement;
  static const auto fields = ComponentFields<E>()
                                 .Field("anchorPoint", &E::anchorPointPath, TextValue{})
                                 .Field("eatingTime", &E::eatingTime, FloatValue{0, 60})
                                 .Field("pettingThreshold", &E::pettingThreshold, FloatValue{0, 10000});
  return fields;
}

std::unique_ptr<Component> AnimalMovement::Clone() const {
  return Fields().Clone(*this);
}

void AnimalMovement::OnShown() {
  subscriptions_.push_back(OnEndedMove.Subscribe([this] { Arrived(); }));
  subscriptions_.push_back(OnBackToStart.Subscribe([this] { Home(); }));
  RectTransform& rect = Owner().Transform();
  initialPosition_ = rect.WorldPosition();
  // A zero x means no scale was recorded yet. Later shows restore the recorded one, because a pet
  // hidden on its way home may still be mirrored, say at -1 instead of 1.
  if (initScale_.x != 0) {
    rect.localScale = initScale_;
  } else {
    initScale_ = rect.localScale;
  }
  busy_ = false;
}

void AnimalMovement::OnHidden() {
  subscriptions_.clear();
  // The walks, the meal and the jump are all started on the owner, so this one cancel ends them
  // and their callbacks do not act on a hidden pet.
  if (Scene* scene = GetScene()) scene->System<Tweener>().Cancel(Owner());
  busy_ = false;
}

CharacterAnimation* AnimalMovement::Animation() const {
  if (Owner().ChildCount() == 0) return nullptr;
  return Owner().Child(0)->GetComponent<CharacterAnimation>();
}

void AnimalMovement::GoToDish() {
  // Looked up on the first trip and kept; the path is resolved from the game's object, not from
  // the pet.
  if (!anchorPoint_) {
    const MiniGameBase* game = Owner().GetComponentInParent<MiniGameBase>();
    anchorPoint_ = game ? game->Owner().Find(anchorPointPath) : nullptr;
  }
  if (!anchorPoint_ || !GetScene()) {
    Log::Warning("The pet " + Owner().Path() + " finds no dish \"" + anchorPointPath + "\"");
    return;
  }
  // Set only once the trip is sure to start, since a failed start has no Home call to clear it.
  busy_ = true;
  const RectTransform& dish = anchorPoint_->Transform();
  // The pet stops half a dish width along x from the dish's position: a dish at 400 that is 120
  // wide gives 460.
  const Vec2 target = dish.WorldPosition() + Vec2{dish.Size().x / 2, 0};
  GetScene()->System<Tweener>().Move(Owner(), target, kMoveSeconds).OnComplete([this] {
    OnEndedMove.Raise();
  });
  if (CharacterAnimation* animation = Animation()) animation->Walk();
}

void AnimalMovement::Arrived() {
  if (CharacterAnimation* animation = Animation()) animation->Eat();
  GetScene()->System<Tweener>().DelayedCall(Owner(), eatingTime, [this] {
    // Turns the pet for the way back; Home mirrors it again, so x goes 1, -1, 1 over a trip.
    Mirror();
    GetScene()->System<Tweener>().Move(Owner(), initialPosition_, kMoveSeconds).OnComplete([this] {
      OnBackToStart.Raise();
    });
    if (CharacterAnimation* animation = Animation()) animation->Walk();
    if (auto* game = Owner().GetComponentInParent<IAnimalMiniGame>())
      game->ShowTreatsInPlate(AnimalTreat::None);
  });
}

void AnimalMovement::Home() {
  Mirror();
  if (CharacterAnimation* animation = Animation()) animation->Idle();
  // Cleared before the game is told, because OnNextStage refreshes the treats and asks Busy().
  busy_ = false;
  if (auto* game = Owner().GetComponentInParent<IAnimalMiniGame>()) game->OnNextStage(Owner().Transform());
}

// Flips from the scale of the moment, so an earlier flip has to be finished. At 0.2 seconds it is,
// well within the one-second walk.
void AnimalMovement::Mirror() {
  const float x = Owner().Transform().localScale.x;
  GetScene()->System<Tweener>().Scale(Owner(), Axis::X, -x, kMirrorSeconds);
}

void AnimalMovement::FinishDrag(Vec2 pointer) {
  const Vec2 travel = pointer - initialMousePosition_;
  // Measures the straight line from press to release, not the path between them: a release 180
  // across and 240 down is exactly 300 and does not pass the default threshold.
  if (std::hypot(travel.x, travel.y) <= pettingThreshold) return;
  if (CharacterAnimation* animation = Animation()) animation->Jump();
  GetScene()->System<Tweener>().DelayedCall(Owner(), kJumpSeconds, [this] {
    if (CharacterAnimation* animation = Animation()) animation->Idle();
  });
  if (StoryManager::Instance) StoryManager::Instance->ForcePlayStoryBlock(StoryManager::kAnimalPatted);
}

}  // namespace kt
