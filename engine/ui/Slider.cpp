/*
 * Keeps a value within a range and mirrors it into the anchors of the fill and handle. Every
 * change of value goes through Assign, which constrains, stores and redraws, and reports whether
 * anything changed so that SetValue knows when to raise the event. Pointer input becomes a
 * normalized value and takes that same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {
float Slider::Constrain(float value) const {
  value = std::clamp(value, min_, max_);
  return wholeNumbers ? std::round(value) : value;
}

bool Slider::Assign(float value) {
  // Checked before clamping, since NaN passes through std::clamp and would then differ from every
  // stored value.
  if (!std::isfinite(value)) return false;
  value = Constrain(value);
  if (value == value_) return false;
  value_ = value;
  ShowValue();
  return true;
}

void Slider::SetValue(float value) {
  // Listeners run after the anchors are updated and receive the constrained value, not the one
  // asked for.
  if (Assign(value)) OnValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  Assign(value);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // An unchanged value still needs redrawing because its share of the range may differ: 5 moves
  // from 0.5 to 0.25 when 0 to 10 becomes 0 to 20. No event is raised, even if the new range moves
  // the value.
  if (!Assign(value_)) ShowValue();
}

float Slider::NormalizedValue() const {
  // An empty range reads as 0 instead of dividing by zero.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(min_ + (max_ - min_) * normalized);
}

bool Slider::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Owner());
}

void Slider::ShowValue() {
  const float n = NormalizedValue();
  if (GameObject* fill = fillRect.Get()) {
    fill->Transform().anchorMin.x = 0;
    fill->Transform().anchorMax.x = n;
  }
  // Equal anchors place the handle at a point, whereas the fill spans from 0 to n.
  if (GameObject* handle = handleRect.Get())
    handle->Transform().anchorMin.x = handle->Transform().anchorMax.x = n;
}

void Slider::SetFromPointer(Vec2 position) {
  if (!IsInteractable()) return;
  const Rect area = Owner().Transform().LocalRect();
  const std::optional<Vec2> local = InputSystem::ToLocal(Owner(), position);
  if (!local || area.w <= 0) return;
  // Dragging past either edge holds the value at that end. For an area starting at -100 and 200
  // wide, local x = 50 gives 0.75.
  SetNormalizedValue(std::clamp((local->x - area.x) / area.w, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
  SetFromPointer(event.position);
}
void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event.position);
}

const ComponentFields<Slider>& Slider::Fields() {
  // The range before the value, which it bounds.
  static const auto fields =
      ComponentFields<Slider>()
          .Field("interactable", &Slider::interactable, BoolValue{})
          .Field("wholeNumbers", &Slider::wholeNumbers, BoolValue{})
          .Property(
              "range",
              [](const Slider& s) {
                return Vec2{s.MinValue(), s.MaxValue()};
              },
              [](Slider& s, Vec2 range) { s.SetRange(range.x, range.y); }, PairValue{})
          .Property(
              "value", [](const Slider& s) { return s.Value(); },
              [](Slider& s, float value) { s.SetValueWithoutNotify(value); }, FloatValue{})
          .Copied(&Slider::fillRect)
          .Copied(&Slider::handleRect);
  return fields;
}

std::unique_ptr<Component> Slider::Clone() const {
  return Fields().Clone(*this);
}

void Slider::RemapReferences(const CopyMap& copies) {
  fillRect.Remap(copies);
  handleRect.Remap(copies);
}

}  // namespace kt
