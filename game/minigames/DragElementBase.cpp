/*
 * Moves an element with the pointer, finds its drop area and flies it back to a recorded place.
 * Dragging and flying both write the world position, so OnDrag gives way while a tween runs.
 * FlyBack needs an earlier RecordInitPosition and does nothing without one.
 */
#include "game/minigames/DragElementBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Extensions.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

void DragElementBase::OnDrag(const PointerEvent& event) {
  if (!isDraggable_ || Flying()) return;
  RectTransform& rect = Owner().Transform();
  // Adding the movement keeps the grip point: from (100, 40), a delta of (5, -3) gives (105, 37).
  rect.SetWorldPosition(rect.WorldPosition() + event.delta);
}

GameObject* DragElementBase::TargetDropArea() {
  if (!targetDropArea && !targetPath.empty()) {
    targetDropArea = FindInGame(targetPath);
    // With the path emptied, later calls skip both the search and its warning, and return null.
    if (!targetDropArea) targetPath.clear();  // warned once
  }
  return targetDropArea.Get();
}

GameObject* DragElementBase::FindInGame(const std::string& path) const {
  const MiniGameBase* game = Owner().GetComponentInParent<MiniGameBase>();
  const Scene* scene = GetScene();
  const GameObject* under = game ? &game->Owner() : scene ? &scene->Root() : nullptr;
  GameObject* found = under ? under->Find(path) : nullptr;
  if (!found) Log::Warning("The drag element " + Owner().Path() + " finds no \"" + path + "\"");
  return found;
}

bool DragElementBase::Overlaps(const GameObject* area) const {
  return area && Extensions::Intersect(Owner().Transform(), area->Transform());
}

void DragElementBase::RecordInitPosition() {
  initPosition = Owner().Transform().WorldPosition();
  hasInitPosition_ = true;
}

void DragElementBase::FlyTo(Vec2 worldPosition) {
  if (Scene* scene = GetScene()) {
    scene->System<Tweener>()
        .Move(Owner(), worldPosition, TweenBackDuration)
        .SetEase(Ease::OutBack)
        .SetOvershoot(0.5f);
  }
}

void DragElementBase::FlyBack() {
  if (hasInitPosition_) FlyTo(initPosition);
}

bool DragElementBase::Flying() const {
  const Scene* scene = GetScene();
  const Tweener* tweener = scene ? scene->FindSystem<Tweener>() : nullptr;
  // Counts a tween on this object whoever started it, not just FlyTo's.
  return tweener && tweener->IsTweening(Owner());
}

}  // namespace kt
