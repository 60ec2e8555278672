#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

namespace kt {

// A list whose elements (the children of its object) can be dragged onto another such list. A
// drag carries a copy of the element over everything else, under the pointer, while the element
// itself stays in place and fades; the release reports the element and the list under the
// pointer (null when there is none, the list itself when dropped back on it), and the copy goes.
// The list never moves its elements: whoever listens decides what a drop means.
class DragDropList : public Component, public DragHandler {
 public:
  bool dragEnabled = true;
  // The element's opacity while its copy is dragged.
  float draggedAlpha = 0.4f;
  // The copy's scale, so that it looks lifted.
  float ghostScale = 1.1f;

  // The element dragged and the list it was dropped on.
  Event<GameObject&, DragDropList*> OnElementDropped;

  void SetDragEnabled(bool enabled);
  bool IsDragging() const { return ghost_.Get() != nullptr; }
  // The copy under the pointer while a drag runs.
  GameObject* Ghost() const { return ghost_.Get(); }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  static const ComponentFields<DragDropList>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnHidden() override { Cancel(); }

 private:
  // The child of this list that holds the point, topmost first; null when none does.
  GameObject* ElementAt(Vec2 position) const;
  void Cancel();
  void SetElementAlpha(float alpha);

  ObjectHandle element_;
  ObjectHandle ghost_;
  Vec2 grabOffset_;
};

}  // namespace kt
