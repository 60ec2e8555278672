#include "engine/scene/Ref.h"

#include <typeinfo>

namespace kt::detail {

GameObject* RemapObject(GameObject* target, const CopyMap& copies) {
  const auto found = copies.find(target);
  return found == copies.end() ? target : found->second;
}

// The copy's counterpart is the component of the same type at the same rank among the object's
// components of that type (a copy leaves out components that cannot be cloned).
Component* RemapComponent(Component* target, const CopyMap& copies) {
  const auto found = copies.find(&target->Owner());
  if (found == copies.end()) return target;
  const std::type_info& type = typeid(*target);
  size_t rank = 0;
  for (const auto& c : target->Owner().Components()) {
    const Component& other = *c;
    if (&other == target) break;
    if (typeid(other) == type) ++rank;
  }
  for (const auto& c : found->second->Components()) {
    Component& candidate = *c;
    if (typeid(candidate) == type && rank-- == 0) return &candidate;
  }
  return nullptr;
}

}  // namespace kt::detail
