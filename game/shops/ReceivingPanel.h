#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/shops/HolderButtons.h"

namespace kt {

class DragDropList;
class ItemHolder;

// A building panel that lists a holder of the record and takes inventory cards dropped on its
// list (the inventory panel does the moving). It follows every change of the holders. Parts,
// found by name under its object:
//   Items/List            a DragDropList that takes the drops (dragging from it is off)
//   Items/List/Template   an inactive card (an ItemInventoryButton)
//   Items/Empty           shown while the list is empty (optional)
class ReceivingPanel : public BuildingsBaseUIPanel {
 public:
  static constexpr const char* kList = "Items/List";
  static constexpr const char* kTemplate = "Items/List/Template";
  static constexpr const char* kEmpty = "Items/Empty";

  Ref<DragDropList> _MyList;

  void OnBuildingOpen() override;
  void ResetView() override;
  const HolderButtons& Buttons() const { return buttons_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  virtual const ItemHolder* Holder() const = 0;

 private:
  HolderButtons buttons_;
  Ref<GameObject> empty_;
  Subscription holders_;
};

}  // namespace kt
