#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace kt {

class GameObject;

// Applies to its object and everything below it. Only an active, enabled group counts.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  // False lets pointer input pass through the subtree to what lies beneath.
  bool blocksRaycasts = true;

  // Product of the alphas of every group on the object and its ancestors.
  static float AlphaOf(const GameObject& object);
  // False when a group on the object or an ancestor is not interactable.
  static bool InteractableAt(const GameObject& object);
  // False when a group on the object or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
