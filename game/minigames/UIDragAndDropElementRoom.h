#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Ref.h"
#include "game/minigames/DragElementBase.h"

namespace kt {

class IKidRoomPanel;

// An item button of the kid room, moved between the inventory list and the shelf. Each drag
// takes its own start position and start parent. On release, the first rule that applies:
//   still over the list it came from          flies back;
//   over the shelf (targetDropArea)           with fewer than kShelfSize items there, it joins the
//                                             shelf and the record moves the item; a full shelf
//                                             moves nothing and it flies back; both lists are
//                                             rebuilt from the record either way;
//   over the inventory area (targetDropArea_1)  it goes into the inventory list
//                                             (targetDropArea_2) and the record moves it back;
//   anywhere else                             flies back.
// The room's panel is the scene's IKidRoomPanel, looked up when the element is created.
class UIDragAndDropElementRoom : public DragElementBase {
 public:
  static constexpr size_t kShelfSize = 5;

  Ref<GameObject> targetDropArea_1;
  Ref<GameObject> targetDropArea_2;
  // The parent the current drag began under.
  Ref<GameObject> initRectTransform;
  IKidRoomPanel* kidRoomUIPanelController = nullptr;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  static const ComponentFields<UIDragAndDropElementRoom>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;

 private:
  void OntoTheShelf(GameObject& shelf);
  void BackToTheInventory();
  void Rebuild();
};

}  // namespace kt
