#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class CharacterAnimation;
class GameObject;

// A pet of the animal care game: walks to the dish, eats, walks home and then moves the visit on;
// a stroke longer than pettingThreshold makes it jump, and tells the story it was petted.
// Its animation is the CharacterAnimation of its first child.
class AnimalMovement : public Component, public PressHandler {
 public:
  // The dish, a path below the game.
  std::string anchorPointPath = "Dish";
  float eatingTime = 3;
  float pettingThreshold = 300;

  Event<> OnEndedMove;
  Event<> OnBackToStart;

  void GoToDish();
  bool Busy() const { return busy_; }

  void StartDrag(Vec2 pointer) { initialMousePosition_ = pointer; }
  void FinishDrag(Vec2 pointer);
  void OnPointerDown(const PointerEvent& event) override { StartDrag(event.position); }
  void OnPointerUp(const PointerEvent& event) override { FinishDrag(event.position); }

  static const ComponentFields<AnimalMovement>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void Arrived();
  void Home();
  void Mirror();
  CharacterAnimation* Animation() const;

  Ref<GameObject> anchorPoint_;
  Vec2 initialPosition_{};
  Vec2 initScale_{};
  Vec2 initialMousePosition_{};
  std::vector<Subscription> subscriptions_;
  bool busy_ = false;
};

}  // namespace kt
