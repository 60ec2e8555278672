/*
 * Moves a kid room item between two lists and keeps the room's record in step. OnBeginDrag notes
 * where the item came from, OnEndDrag tests the areas in a fixed order, and a successful drop
 * reparents the item, tells the panel and then has both lists rebuilt. Without a panel the item
 * still changes parent, but there is no record to update.
 */
#include "game/minigames/UIDragAndDropElementRoom.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/minigames/IKidRoomPanel.h"

namespace kt {

// The start position and start parent are not copied, since each drag records them anew.
const ComponentFields<UIDragAndDropElementRoom>& UIDragAndDropElementRoom::Fields() {
  using E = UIDragAndDropElementRoom;
  static const auto fields = ComponentFields<E>()
                                 .Property(
                                     "isDraggable", [](const E& e) { return e.IsDraggable(); },
                                     [](E& e, bool draggable) { e.SetDraggable(draggable); }, BoolValue{})
                                 .Copied(&E::targetDropArea)
                                 .Copied(&E::targetDropArea_1)
                                 .Copied(&E::targetDropArea_2)
                                 .Copied(&E::kidRoomUIPanelController);
  return fields;
}

std::unique_ptr<Component> UIDragAndDropElementRoom::Clone() const {
  return Fields().Clone(*this);
}

// The panel is a plain pointer and is not remapped, so a copy keeps using the same panel as its
// source.
void UIDragAndDropElementRoom::RemapReferences(const CopyMap& copies) {
  targetDropArea.Remap(copies);
  targetDropArea_1.Remap(copies);
  targetDropArea_2.Remap(copies);
}

void UIDragAndDropElementRoom::OnCreated() {
  if (!kidRoomUIPanelController && GetScene())
    kidRoomUIPanelController = GetScene()->FindComponent<IKidRoomPanel>();
}

void UIDragAndDropElementRoom::OnBeginDrag(const PointerEvent& /*event*/) {
  if (!isDraggable_) return;
  RecordInitPosition();
  initRectTransform = Owner().Parent();
}

void UIDragAndDropElementRoom::OnEndDrag(const PointerEvent& /*event*/) {
  GameObject* shelf = TargetDropArea();
  // Tested first, so an item picked up from the shelf and released over it just flies back.
  // Otherwise it would count against the shelf's limit and be added a second time.
  if (Overlaps(initRectTransform.Get())) {
    FlyBack();
  } else if (Overlaps(shelf)) {
    OntoTheShelf(*shelf);
  } else if (Overlaps(targetDropArea_1.Get()) && targetDropArea_2) {
    BackToTheInventory();
  } else {
    FlyBack();
  }
}

void UIDragAndDropElementRoom::OntoTheShelf(GameObject& shelf) {
  // With four items there the drop makes the fifth; with five it is refused.
  if (shelf.ChildCount() >= kShelfSize) {
    Rebuild();
    FlyBack();
    return;
  }
  Owner().SetParent(shelf);
  // The record has to change before Rebuild, which draws the lists from it; in the other order the
  // item would show up in its old list.
  if (kidRoomUIPanelController) kidRoomUIPanelController->AddToShelf(Owner());
  Rebuild();
}

// The area tested for the drop and the list that receives the item are two objects, so OnEndDrag
// checks that targetDropArea_2 is set before coming here.
void UIDragAndDropElementRoom::BackToTheInventory() {
  Owner().SetParent(*targetDropArea_2);
  if (kidRoomUIPanelController) kidRoomUIPanelController->RemoveFromShelf(Owner());
  Rebuild();
}

void UIDragAndDropElementRoom::Rebuild() {
  // Without a panel the lists stay as they are and only a warning is logged.
  if (!kidRoomUIPanelController) {
    Log::Warning("The kid room item " + Owner().Path() + " has no room panel to rebuild");
    return;
  }
  kidRoomUIPanelController->ClearShelf();
  kidRoomUIPanelController->ClearInventory();
}

}  // namespace kt
