#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BasePanel.h"
#include "game/shops/HolderButtons.h"

namespace kt {

class DragDropList;
class Label;

// What the player owns, beside the building panels that need it. Its cards can be dragged onto
// the family house's list (the gallery) or the orphans' shelter's (the donations), and only while
// one of those two is the open panel. It follows every change of the holders. Parts, found by
// name under its object:
//   List            a DragDropList
//   List/Template   an inactive card (an ItemInventoryButton)
//   Empty           shown while nothing is held (optional)
class InventoryUIPanel : public BasePanel {
 public:
  static constexpr const char* kList = "List";
  static constexpr const char* kTemplate = "List/Template";
  static constexpr const char* kEmpty = "Empty";

  Ref<DragDropList> _Inventorylist;

  void Open() override;
  void ResetView() override;
  void OnElementDropped(GameObject& element, DragDropList* target);
  const HolderButtons& Buttons() const { return buttons_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  HolderButtons buttons_;
  Ref<GameObject> empty_;
  Subscription dropped_;
  Subscription holders_;
};

}  // namespace kt
