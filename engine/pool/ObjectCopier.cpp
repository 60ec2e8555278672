/*
 * Copies an object tree in two passes. CopyTree first builds the objects and clones their
 * components, noting which copy stands for which original and listing the clones. Copy then has
 * each clone re-point its references, which must wait for the whole tree because a reference can
 * lead to an object copied later.
 */
#include "engine/pool/ObjectCopier.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Guarded.h"

namespace kt {

std::unique_ptr<GameObject> ObjectCopier::Copy(const GameObject& original) {
  CopyMap copies;
  std::vector<Component*> cloned;
  std::unique_ptr<GameObject> copy = CopyTree(original, copies, cloned);
  for (Component* component : cloned) {
    RunGuarded([&] { component->RemapReferences(copies); },
               [&] { return "Re-pointing the references of a copy of " + original.Path(); });
  }
  return copy;
}

GameObject& ObjectCopier::CopyInto(const GameObject& original, GameObject& parent) {
  return parent.AddChild(Copy(original));
}

std::unique_ptr<GameObject> ObjectCopier::CopyTree(const GameObject& original, CopyMap& copies,
                                                   std::vector<Component*>& cloned) {
  auto copy = std::make_unique<GameObject>(original.Name());
  copy->SetActive(original.ActiveSelf());
  copy->Transform().CopyValuesFrom(original.Transform());
  copies[&original] = copy.get();
  for (const auto& component : original.Components()) {
    // Stays null both when Clone throws and when it returns nothing, so either case ends in the
    // warning below.
    std::unique_ptr<Component> clone;
    RunGuarded([&] { clone = component->Clone(); },
               [&] { return "Cloning a component of " + original.Path(); });
    if (!clone) {
      Log::Warning("A component of " + original.Path() + " cannot be copied; the copy goes without it");
      continue;
    }
    clone->SetEnabled(component->Enabled());
    // The list holds plain pointers; the copy owns the components, so it must stay alive until
    // Copy has finished with the list.
    cloned.push_back(&copy->AddComponent(std::move(clone)));
  }
  for (size_t i = 0; i < original.ChildCount(); ++i) {
    const GameObject& child = *original.Child(i);
    if (!child.IsDestroyed()) copy->AddChild(CopyTree(child, copies, cloned));
  }
  return copy;
}

}  // namespace kt
