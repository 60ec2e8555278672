#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// Plays a pet's poses by tweening its parts, found by name below its object (each optional):
//   Head, Tail, Legs (each child a leg)
// The states are "idle", "idle2", "walk", "walk2", "eat", "eat2", "jump", "jump2", "sleep" and
// "sleep2". Every state starts from the rest pose the parts had when the pet was built.
class PetAnimator : public Component {
 public:
  static constexpr const char* kHead = "Head";
  static constexpr const char* kTail = "Tail";
  static constexpr const char* kLegs = "Legs";

  // False, with a warning, for a name that is no state.
  bool Play(std::string_view state);
  const std::string& State() const { return state_; }

  static const ComponentFields<PetAnimator>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;

 private:
  struct Rest {
    Ref<GameObject> part;
    Vec2 position;
    float rotation = 0;
    Vec2 scale;
  };
  void Remember(GameObject* part);
  void ToRest();
  void Swing(GameObject* part, float degrees, float seconds, int cycles);
  void Legs(float degrees, float seconds, int cycles);
  void Hop(float height, float seconds, int hops);
  void Breathe(float seconds);

  std::vector<Rest> rest_;
  Ref<GameObject> head_;
  Ref<GameObject> tail_;
  std::vector<Ref<GameObject>> legs_;
  std::string state_;
};

}  // namespace kt
