#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;
class Image;
class Label;

// A mini-game's count-down: it counts play time up at timerSpeed, shows what is left on a dial
// that empties and as whole seconds, and ends its game when the time is up. It runs whenever its
// object is active, also while the day clock is stopped, and keeps its count while inactive; its
// game hides it once the game shows its last window, or it would end the game again.
// Parts, found below its object:
//   Dial/Fill   an Image with a fill: the time left
//   Seconds     a Label: the whole seconds left
// The game ended is the nearest ITimedGame on targetMiniGame, or on its own object or an
// ancestor when targetMiniGame is not set.
class Timer : public Component {
 public:
  static constexpr const char* kDialFill = "Dial/Fill";
  static constexpr const char* kSeconds = "Seconds";

  // Seconds counted so far; a negative start is a lead-in during which the display stays.
  float mainTimer = 0;
  float endTime = 60;
  // Factor on the frame time, never below 1.
  float timerSpeed = 1;
  Ref<GameObject> targetMiniGame;

  // The penalty of a wrong move: the rest of the time runs twice as fast.
  void DoubleSpeed() { timerSpeed *= 2; }
  void ResetTimer() { mainTimer = 0; }

  static const ComponentFields<Timer>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

 private:
  void Show();
  void TimeIsUp();

  Ref<Image> dial_;
  Ref<Label> seconds_;
  int shownSeconds_ = -1;
};

}  // namespace kt
