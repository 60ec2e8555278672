#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"

namespace kt {

// A tappable control. While held it shrinks a little, so a child sees that the tap was felt.
class Button : public Component, public PressHandler, public ClickHandler {
 public:
  bool interactable = true;
  // Scale factor of the pressed look; 1 turns the look off.
  float pressedScale = 0.92f;
  Event<> OnClick;

  // Also false when a canvas group above says so.
  bool IsInteractable() const;
  bool IsPressed() const { return presses_ > 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  static const ComponentFields<Button>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnHidden() override;

 private:
  void Release();

  int presses_ = 0;  // one per pointer holding it
  Vec2 restScale_{1, 1};
  Vec2 pressedLook_{1, 1};
};

}  // namespace kt
