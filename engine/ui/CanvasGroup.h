#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/input/RaycastFilter.h"
#include "engine/scene/Component.h"

namespace kt {

class GameObject;

// Applies to its object and everything below it. Only an active, enabled group counts.
class CanvasGroup : public Component, public RaycastFilter {
 public:
  float alpha = 1;
  // False makes the controls below ignore presses (they still take them from what lies beneath).
  bool interactable = true;
  // False lets pointer input pass through the subtree to what lies beneath, even where it is
  // drawn; a group at alpha 0 still takes input unless this is false.
  bool blocksRaycasts = true;

  // Product of the alphas of every group on the object and its ancestors.
  static float AlphaOf(const GameObject& object);
  // False when a group on the object or an ancestor is not interactable.
  static bool InteractableAt(const GameObject& object);

  bool SubtreeAcceptsRaycast(Vec2 /*position*/) const override { return blocksRaycasts; }
  static const ComponentFields<CanvasGroup>& Fields();
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
