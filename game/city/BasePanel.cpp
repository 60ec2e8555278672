/*
 * Places a panel at its hidden point, slides it along one axis and tracks whether it is open.
 * Opening and closing both go through MakeMove, which tells them apart by the point it is given.
 * An opening panel is activated before its slide, while a closing one stays active until the slide
 * has ended.
 */
#include "game/city/BasePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenParts.h"

namespace kt {

void BasePanel::OnCreated() {
  Vec2 at = Owner().Transform().LocalPosition();
  (_animationSettings.DirectionAxis == Axis::X ? at.x : at.y) = _animationSettings.GetOutTargetPoint;
  Owner().Transform().SetLocalPosition(at);
  Owner().SetActive(false);
}

BasePanel* BasePanel::SecondPanel() {
  if (secondPanel || secondLooked_ || secondPanelPath.empty()) return secondPanel;
  // Set before the search, so a path that finds nothing is not searched again on later calls.
  secondLooked_ = true;
  if (const GameObject* parent = Owner().Parent()) {
    secondPanel = ScreenParts(*parent, "BasePanel of " + Owner().Name()).Find<BasePanel>(secondPanelPath);
  }
  if (secondPanel == this) secondPanel = nullptr;  // a panel is never its own second
  return secondPanel;
}

void BasePanel::Close() {
  MakeMove(_animationSettings.DirectionAxis, _animationSettings.GetOutTargetPoint);
}

void BasePanel::MakeMove(Axis axis, float point) {
  GameObject& object = Owner();
  Scene* scene = object.GetScene();
  // The exact comparison works because callers pass the setting itself; a computed point would
  // have to equal it exactly to count as opening.
  open_ = point == _animationSettings.GetInTargetPoint;
  if (open_) object.SetActive(true);
  if (!scene) return;
  Tweener& tweener = scene->System<Tweener>();
  // Drops a slide still running on this object, so that two tweens do not pull it towards
  // different points.
  tweener.Cancel(object);
  Tween move = tweener.MoveLocal(object, axis, point, _animationSettings.animationTime);
  if (!open_) {
    // The callback keeps a handle instead of a reference, because the panel may be gone by the
    // time the slide ends.
    ObjectHandle handle = object.Handle();
    move.OnComplete([handle] {
      if (GameObject* panel = handle.Get()) panel->SetActive(false);
    });
  }
}

}  // namespace kt
