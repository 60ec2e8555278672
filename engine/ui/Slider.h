#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kt {

// A value between a minimum and a maximum, shown left to right across its rectangle. Pressing or
// dragging sets it from the pointer when interactable; the game sets it for progress bars.
class Slider : public Component, public PressHandler, public DragHandler {
 public:
  bool interactable = true;
  bool wholeNumbers = false;
  // Stretched from the left edge to the value (its right anchor follows).
  Ref<GameObject> fillRect;
  // Kept at the value (both horizontal anchors follow).
  Ref<GameObject> handleRect;
  Event<float> OnValueChanged;

  float Value() const { return value_; }
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Clamped to the range; raises OnValueChanged when the value changes. Not a number is ignored.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // A reversed range is put in order; the value is kept inside it.
  void SetRange(float min, float max);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  bool IsInteractable() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& /*event*/) override {}
  void OnBeginDrag(const PointerEvent& /*event*/) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& /*event*/) override {}

  static const ComponentFields<Slider>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnShown() override { ShowValue(); }

 private:
  float Constrain(float value) const;
  bool Assign(float value);
  void ShowValue();
  void SetFromPointer(Vec2 position);

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
};

}  // namespace kt
