/*
 * Combines the groups found from an object up to the root into one opacity and one yes or no for
 * its controls. Both walks start at the object itself and pass over objects whose group is missing
 * or disabled.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace kt {
namespace {

const CanvasGroup* LiveGroup(const GameObject& object) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  return group && group->Enabled() ? group : nullptr;
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    // Alphas multiply: 0.5 inside a group of 0.4 gives 0.2.
    if (const CanvasGroup* group = LiveGroup(*o)) alpha *= group->alpha;
  }
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    // One group that is not interactable settles it; an interactable group nested below cannot
    // turn the controls back on.
    if (const CanvasGroup* group = LiveGroup(*o); group && !group->interactable) return false;
  }
  return true;
}

const ComponentFields<CanvasGroup>& CanvasGroup::Fields() {
  static const auto fields = ComponentFields<CanvasGroup>()
                                 .Field("alpha", &CanvasGroup::alpha, FloatValue{0, 1})
                                 .Field("interactable", &CanvasGroup::interactable, BoolValue{})
                                 .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, BoolValue{});
  return fields;
}

std::unique_ptr<Component> CanvasGroup::Clone() const {
  return Fields().Clone(*this);
}

}  // namespace kt
