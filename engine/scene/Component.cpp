#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace kt {

Component::~Component() {
  // Only reachable for a component that never met its own OnDestroyed (the scene forgets it).
  if (created_ && !destroyed_ && owner_ && owner_->GetScene()) owner_->GetScene()->ComponentGone(*this);
}

Scene* Component::GetScene() const {
  return owner_ ? owner_->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy() && !owner_->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Scene* scene = GetScene(); scene && scene->Started() && created_) scene->EnabledChanged(*this);
}

}  // namespace kt
