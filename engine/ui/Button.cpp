/*
 * Turns pointer presses into a held look and a click event. Several pointers may hold the button
 * at once: the first counted press shrinks the object, and the last release, or the object being
 * hidden, puts its scale back.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(Owner());
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  // A press refused as not interactable is not counted, so OnPointerUp checks for a count above
  // zero before taking one off.
  if (!IsInteractable() || presses_++ > 0) return;
  Vec2& scale = Owner().Transform().localScale;
  restScale_ = scale;
  pressedLook_ = scale * pressedScale;
  scale = pressedLook_;
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
  if (presses_ > 0 && --presses_ == 0) Release();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnHidden() {
  // Hiding ends every hold at once, since releases may not arrive afterwards.
  if (presses_ > 0) Release();
  presses_ = 0;
}

void Button::Release() {
  // Someone else (a tween) took over the scale meanwhile: leave theirs alone.
  Vec2& scale = Owner().Transform().localScale;
  if (scale == pressedLook_) scale = restScale_;
}

const ComponentFields<Button>& Button::Fields() {
  static const auto fields = ComponentFields<Button>()
                                 .Field("interactable", &Button::interactable, BoolValue{})
                                 .Field("pressedScale", &Button::pressedScale, FloatValue{0.1f, 2});
  return fields;
}

std::unique_ptr<Component> Button::Clone() const {
  return Fields().Clone(*this);
}

}  // namespace kt
