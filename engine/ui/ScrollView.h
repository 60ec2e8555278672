#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kt {

// Scrolls a wide content rectangle sideways behind a viewport, by dragging or by position.
// Position 0 puts the content's left edge at the viewport's left edge, 1 its right edge at the
// viewport's right edge. Content narrower than the viewport does not drag; position 1 then puts
// it against the right edge (right-to-left lists).
class ScrollView : public Component, public DragHandler {
 public:
  Ref<GameObject> content;
  // Its own object when unset; give it a RectMask so that what is scrolled away takes no taps.
  Ref<GameObject> viewport;
  Event<float> OnValueChanged;

  float HorizontalNormalizedPosition() const;
  // Not a number is ignored; raises OnValueChanged when the content moves.
  void SetHorizontalNormalizedPosition(float position);

  void OnBeginDrag(const PointerEvent& /*event*/) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& /*event*/) override {}

  static const ComponentFields<ScrollView>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 private:
  struct Extent {
    GameObject* content = nullptr;
    float viewLeft = 0;
    float contentLeft = 0;
    float range = 0;  // how much wider the content is than the viewport
  };
  // Canvas coordinates, after any pending layout of the content; no content, no extent.
  bool Measure(Extent& extent) const;
  void MoveContent(const Extent& extent, float left);
};

}  // namespace kt
