/*
 * Carries a drag from press to drop: OnBeginDrag puts a copy of the pressed element under the
 * scene root, OnDrag moves it, and OnEndDrag looks for the list under the pointer and reports the
 * drop. The element and its copy are kept as handles and looked up again in each step, because
 * either may be destroyed while the drag runs. Cancel does the cleaning up for a drop, a new drag,
 * hiding and disabling.
 */
#include "engine/ui/DragDropList.h"

#include "engine/input/InputSystem.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {

const ComponentFields<DragDropList>& DragDropList::Fields() {
  static const auto fields = ComponentFields<DragDropList>()
                                 .Field("dragEnabled", &DragDropList::dragEnabled, BoolValue{})
                                 .Field("draggedAlpha", &DragDropList::draggedAlpha, FloatValue{0, 1})
                                 .Field("ghostScale", &DragDropList::ghostScale, FloatValue{0.1f, 4});
  return fields;
}

std::unique_ptr<Component> DragDropList::Clone() const {
  return Fields().Clone(*this);
}

void DragDropList::SetDragEnabled(bool enabled) {
  dragEnabled = enabled;
  if (!enabled) Cancel();
}

GameObject* DragDropList::ElementAt(Vec2 position) const {
  // The last child is tried first. The index is tested before it is lowered, so the unsigned count
  // stops after child 0 and an empty list skips the loop.
  for (size_t i = Owner().ChildCount(); i-- > 0;) {
    GameObject* child = Owner().Child(i);
    if (child && child->ActiveInHierarchy() && !child->IsDestroyed() && InputSystem::Hits(*child, position))
      return child;
  }
  return nullptr;
}

void DragDropList::OnBeginDrag(const PointerEvent& event) {
  // Removes a copy left from an earlier drag before its handle is overwritten.
  Cancel();
  if (!dragEnabled || !GetScene()) return;
  // The press position picks the element, as the pointer may have moved on by the time the drag
  // begins.
  GameObject* element = ElementAt(event.pressPosition);
  if (!element) return;
  GameObject& ghost = ObjectCopier::CopyInto(*element, GetScene()->Root());
  ghost.SetName(element->Name() + "Dragged");
  ghost.Transform().CopyValuesFrom(element->Transform());
  // The copy sits under the root, so its size no longer comes from the list's anchors.
  const Rect bounds = element->Transform().WorldBounds();
  ghost.Transform().anchorMin = ghost.Transform().anchorMax = {0, 0};
  ghost.Transform().sizeDelta = {bounds.w, bounds.h};
  ghost.Transform().localScale = {ghostScale, ghostScale};
  const Vec2 start = element->Transform().WorldPosition();
  ghost.Transform().SetWorldPosition(start);
  // The drop is found under the pointer, so the copy must never be what is hit.
  CanvasGroup* group = ghost.GetComponent<CanvasGroup>();
  if (!group) group = &ghost.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 1;
  // Keeps the grabbed point under the pointer: a pivot at (300, 200) pressed at (310, 190) gives
  // (-10, 10), so a pointer at (400, 400) puts the copy at (390, 410).
  grabOffset_ = start - event.pressPosition;
  ghost.Transform().SetWorldPosition(event.position + grabOffset_);
  element_ = element->Handle();
  ghost_ = ghost.Handle();
  // Needs element_ to be set already, since the element is found through it.
  SetElementAlpha(draggedAlpha);
}

void DragDropList::OnDrag(const PointerEvent& event) {
  if (GameObject* ghost = ghost_.Get()) ghost->Transform().SetWorldPosition(event.position + grabOffset_);
}

void DragDropList::OnEndDrag(const PointerEvent& event) {
  GameObject* element = element_.Get();
  if (!element || !ghost_.Get() || !GetScene()) {
    Cancel();
    return;
  }
  DragDropList* target = nullptr;
  if (GameObject* hit = GetScene()->System<InputSystem>().Raycast(event.position)) {
    target = hit->GetComponentInParent<DragDropList>();
  }
  // The copy is gone and the handles are empty before listeners run, so they see no drag in
  // progress.
  Cancel();
  OnElementDropped.Raise(*element, target);
}

void DragDropList::Cancel() {
  if (GameObject* ghost = ghost_.Get()) ghost->Destroy();
  // Must come before element_ is cleared, or the element would stay faded.
  SetElementAlpha(1);
  ghost_ = {};
  element_ = {};
}

void DragDropList::SetElementAlpha(float alpha) {
  GameObject* element = element_.Get();
  if (!element) return;
  CanvasGroup* group = element->GetComponent<CanvasGroup>();
  if (!group) {
    if (alpha == 1) return;
    group = &element->AddComponent<CanvasGroup>();
  }
  group->alpha = alpha;
}

}  // namespace kt
