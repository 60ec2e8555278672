/*
 * Turns a finished drop of a sorting object into its effect on the mini game it belongs to.
 * Showing the object subscribes to its drag element's drop event and hiding it ends the
 * subscription. Each drop is then routed by the game mode, to the food box or to the animal game
 * found above the object. In the food mode the game's verdict decides whether the piece is moved
 * under the anchor and locked there, or destroyed.
 */
#include "game/minigames/sorting/ObjectSelection.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/minigames/IAnimalMiniGame.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/minigames/sorting/BoxSpot.h"
#include "game/minigames/sorting/FoodBankMiniGame.h"
#include "game/sound/AudioControl.h"

namespace kt {
namespace {

void Play(AudioEnum sound) {
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(sound);
}

}  // namespace

const ComponentFields<ObjectSelection>& ObjectSelection::Fields() {
  using E = ObjectSelection;
  static const auto fields = ComponentFields<E>()
                                 .Field("id", &E::id, IntValue{})
                                 .Field("anchorPoint", &E::anchorPath, TextValue{})
                                 .Copied(&E::anchorPoint)
                                 .Copied(&E::foodBankMiniGame);
  return fields;
}

std::unique_ptr<Component> ObjectSelection::Clone() const {
  return Fields().Clone(*this);
}

void ObjectSelection::RemapReferences(const CopyMap& copies) {
  anchorPoint.Remap(copies);
  foodBankMiniGame.Remap(copies);
}

void ObjectSelection::OnCreated() {
  uIDragAndDropElement_ = Owner().GetComponent<UIDragAndDropElement>();
  if (!uIDragAndDropElement_) Log::Warning("The sorting object " + Owner().Path() + " has no drag element");
  // Resolved before the anchor, because anchorPath is looked up below the game's object.
  // References that are already set are kept.
  if (!foodBankMiniGame) foodBankMiniGame = Owner().GetComponentInParent<FoodBankMiniGame>();
  if (!anchorPoint && !anchorPath.empty() && foodBankMiniGame) {
    anchorPoint = foodBankMiniGame->Owner().Find(anchorPath);
    if (!anchorPoint)
      Log::Warning("The sorting object " + Owner().Path() + " has no anchor point " + anchorPath);
  }
}

void ObjectSelection::OnShown() {
  // A placed piece that is shown again must not subscribe again, or it could be counted twice.
  if (uIDragAndDropElement_ && !placed_)
    drop_ = uIDragAndDropElement_->OnCorrectDropFinished.Subscribe([this](RectTransform&) { Dropped(); });
}

void ObjectSelection::OnHidden() {
  drop_.Reset();
}

void ObjectSelection::Dropped() {
  switch (MiniGameMode::Get(*this)) {
    case MiniGameType::Food:
      IntoTheBox();
      break;
    case MiniGameType::Animal:
      if (auto* animals = Owner().GetComponentInParent<IAnimalMiniGame>())
        animals->OnNextStage(Owner().Transform());
      break;
    default:
      break;
  }
}

void ObjectSelection::IntoTheBox() {
  FoodBankMiniGame* game = foodBankMiniGame.Get();
  // Asking also counts the piece, so ask once a drop. Without a game the piece vanishes like an
  // unwanted one.
  if (!game || !game->CompareObject(id)) {
    Play(AudioEnum::wrongAnswer);
    Owner().Destroy();
    return;
  }
  Play(AudioEnum::correctAnswer);
  GameObject* anchor = anchorPoint ? anchorPoint.Get() : game->Box();
  // With neither an anchor nor a box the piece stays where it lies, but is still locked and
  // reported below.
  if (anchor) {
    RectTransform& piece = Owner().Transform();
    const Vec2 onScreen = piece.WorldPosition();
    Owner().SetParent(*anchor);
    piece.SetWorldPosition(onScreen);
    std::vector<Rect> taken;
    for (size_t i = 0; i < anchor->ChildCount(); ++i) {
      const GameObject& other = *anchor->Child(i);
      // The piece is already a child of the anchor here, so it must be left out or it would block
      // its own spot.
      if (&other != &Owner() && other.ActiveSelf()) taken.push_back(other.Transform().WorldBounds());
    }
    const Rect bounds = piece.WorldBounds();
    const Vec2 centre{bounds.x + bounds.w / 2, bounds.y + bounds.h / 2};
    const Vec2 spot = BoxSpot::For(anchor->Transform().WorldBounds(), {bounds.w, bounds.h}, centre, taken);
    // Moves by the difference of the centres, since the position need not be the centre. With
    // position (100, 50), centre (110, 50) and spot (130, 60), the piece goes to (120, 60).
    piece.SetWorldPosition(onScreen + (spot - centre));
  }
  // A release over the box would raise the drop again, even without a drag.
  placed_ = true;
  drop_.Reset();
  if (uIDragAndDropElement_) uIDragAndDropElement_->SetDraggable(false);
  game->Placed(Owner());
}

}  // namespace kt
