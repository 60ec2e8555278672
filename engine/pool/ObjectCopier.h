#pragma once
#include <memory>

#include "engine/scene/GameObject.h"

namespace kt {

// Deep copies of live subtrees: names, activity, transforms and every component that can clone
// itself, with its current values. References held in Ref fields (or anything a component's
// RemapReferences re-points) that lead inside the subtree lead to the copies; those leading out
// of it stay. Objects already destroyed are left out; so is a component that cannot be cloned,
// with a warning.
class ObjectCopier {
 public:
  // The copy, outside any scene: AddChild puts it in one, and its hooks run then.
  static std::unique_ptr<GameObject> Copy(const GameObject& original);
  // The copy as the last child of parent.
  static GameObject& CopyInto(const GameObject& original, GameObject& parent);

 private:
  static std::unique_ptr<GameObject> CopyTree(const GameObject& original, CopyMap& copies,
                                              std::vector<Component*>& cloned);
};

}  // namespace kt
