#pragma once
#include <string>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;
class RectTransform;

// What the mini-games' drag elements share: the element follows the pointer while it may be
// dragged and is not flying, remembers where a drag began, tests on release whether it overlaps
// its target area (touching edges do not), and flies back on a miss. Each kind decides on
// release what a hit and a miss do.
class DragElementBase : public Component, public DragHandler {
 public:
  static constexpr float TweenBackDuration = 0.5f;

  // The area that counts as a drop; when unset, the object at targetPath, found below the game
  // the element belongs to (or below the scene root outside any game). None: every drop misses.
  Ref<GameObject> targetDropArea;
  std::string targetPath;

  // Raised with the element's rectangle on a drop that counts (by the kinds that say so).
  Event<RectTransform&> OnCorrectDropFinished;
  // Declared for the games; no kind raises it.
  Event<RectTransform&> OnFailedDrop;

  bool IsDraggable() const { return isDraggable_; }
  void SetDraggable(bool draggable) { isDraggable_ = draggable; }

  // Where the element returns to; meaningful once HasInitPosition.
  Vec2 initPosition;
  bool HasInitPosition() const { return hasInitPosition_; }

  void OnDrag(const PointerEvent& event) final;

 protected:
  GameObject* TargetDropArea();
  // The object at a path below the element's game, or null (logged) when there is none.
  GameObject* FindInGame(const std::string& path) const;
  bool Overlaps(const GameObject* area) const;
  void RecordInitPosition();
  void ForgetInitPosition() { hasInitPosition_ = false; }
  // 0.5 s, easing out past the end and back.
  void FlyTo(Vec2 worldPosition);
  void FlyBack();
  bool Flying() const;

  bool isDraggable_ = true;
  bool hasInitPosition_ = false;
};

}  // namespace kt
