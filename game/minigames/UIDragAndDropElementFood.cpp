/*
 * Handles dragging a food pack from a shelf slot into the box. PutOnShelf prepares the pack with
 * its box, OnBeginDrag notes its home and slot, and OnEndDrag either sends it back or hands it to
 * IntoTheBox, which reports to the food bank and to the listeners before moving the pack.
 */
#include "game/minigames/UIDragAndDropElementFood.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/minigames/IFoodBank.h"
#include "game/minigames/IFoodElement.h"

namespace kt {

const ComponentFields<UIDragAndDropElementFood>& UIDragAndDropElementFood::Fields() {
  using E = UIDragAndDropElementFood;
  static const auto fields = ComponentFields<E>()
                                 .Property(
                                     "isDraggable", [](const E& e) { return e.IsDraggable(); },
                                     [](E& e, bool draggable) { e.SetDraggable(draggable); }, BoolValue{})
                                 .Field("target", &E::targetPath, TextValue{})
                                 .Copied(&E::targetDropArea)
                                 .Copied(&E::initPosition)
                                 .Copied(&E::hasInitPosition_);
  return fields;
}

std::unique_ptr<Component> UIDragAndDropElementFood::Clone() const {
  return Fields().Clone(*this);
}

void UIDragAndDropElementFood::RemapReferences(const CopyMap& copies) {
  targetDropArea.Remap(copies);
}

void UIDragAndDropElementFood::PutOnShelf(const Ref<GameObject>& box) {
  targetDropArea = box;
  SetDraggable(true);
  // The pack may now be in a different slot; keeping the old home would send a missed drop back to
  // the previous one.
  ForgetInitPosition();
}

void UIDragAndDropElementFood::OnBeginDrag(const PointerEvent& /*event*/) {
  if (!isDraggable_) return;
  if (!hasInitPosition_) RecordInitPosition();
  // Taken while the pack is still in its shelf, because the sibling index no longer names the slot
  // once the pack is moved into the box.
  if (auto* food = Owner().GetComponent<IFoodElement>())
    food->SetTransformIndex(static_cast<int>(Owner().SiblingIndex()));
}

void UIDragAndDropElementFood::OnEndDrag(const PointerEvent& /*event*/) {
  // A pack no longer draggable (already in the box) must not count again.
  if (!isDraggable_) return;
  GameObject* box = TargetDropArea();
  if (Overlaps(box)) {
    IntoTheBox(*box);
  } else {
    FlyBack();
  }
}

void UIDragAndDropElementFood::IntoTheBox(GameObject& box) {
  auto* food = Owner().GetComponent<IFoodElement>();
  // Without a food bank or a food element the pack is not counted but still goes into the box.
  if (auto* bank = GetScene()->FindComponent<IFoodBank>(); bank && food) {
    bank->AddToCollectedElements(*food);
    bank->TrackCounter();
  }
  OnCorrectDropFinished.Raise(Owner().Transform());
  // Moved only after the event, so this method doesn't take the pack out of the shelf before the
  // listeners have run.
  Owner().SetParent(box);
  RectTransform& rect = Owner().Transform();
  // With anchors and pivot all at the middle, a zero offset puts the pack's centre on the box's
  // centre whatever their sizes.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, 0};
}

}  // namespace kt
