#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "game/minigames/DragElementBase.h"

namespace kt {

class IFoodElement;

// A food pack of the food bank shelves. Its home is taken on its first drag, and each drag tells
// its food element which shelf slot it left. Dropped into the box, the scene's food bank counts
// it, OnCorrectDropFinished lets the shelf fill the slot again, and the pack sits in the middle
// of the box; anywhere else it flies home.
class UIDragAndDropElementFood : public DragElementBase {
 public:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  // Ready for a shelf slot again: draggable into box, its home taken on the next drag.
  void PutOnShelf(const Ref<GameObject>& box);

  static const ComponentFields<UIDragAndDropElementFood>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 private:
  void IntoTheBox(GameObject& box);
};

}  // namespace kt
