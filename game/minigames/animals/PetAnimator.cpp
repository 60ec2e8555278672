/*
 * Turns a state name into tweens on the pet's body, head, tail and legs. OnCreated records how
 * each part rests; Play looks the name up in a table, puts all parts back to rest and then starts
 * that pose through Swing, Legs, Hop or Breathe. These helpers take the current transform as their
 * base, so they rely on the reset just before them.
 */
#include "game/minigames/animals/PetAnimator.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"

namespace kt {
namespace {

constexpr int kForever = Tween::kForever;

}  // namespace

const ComponentFields<PetAnimator>& PetAnimator::Fields() {
  using E = PetAnimator;
  // The state shows in the tree; one set on a pet in play is played.
  static const auto fields = ComponentFields<E>().Property(
      "state", [](const E& e) { return e.State(); },
      [](E& e, const std::string& state) {
        // An empty state would only draw the warning in Play, and a pet outside a scene has no
        // tweener to play it.
        if (!state.empty() && e.GetScene()) e.Play(state);
      },
      TextValue{});
  return fields;
}

std::unique_ptr<Component> PetAnimator::Clone() const {
  return Fields().Clone(*this);
}

void PetAnimator::OnCreated() {
  GameObject& self = Owner();
  head_ = self.Find(kHead);
  tail_ = self.Find(kTail);
  if (GameObject* legs = self.Find(kLegs)) {
    for (size_t i = 0; i < legs->ChildCount(); ++i) legs_.emplace_back(legs->Child(i));
  }
  // The body itself is remembered too, since Hop, Breathe and the second sleep pose change it.
  Remember(&self);
  Remember(head_.Get());
  Remember(tail_.Get());
  for (const Ref<GameObject>& leg : legs_) Remember(leg.Get());
}

void PetAnimator::Remember(GameObject* part) {
  if (!part) return;
  const RectTransform& rect = part->Transform();
  rest_.push_back({Ref<GameObject>(part), rect.anchoredPosition, rect.localRotation, rect.localScale});
}

void PetAnimator::ToRest() {
  Tweener& tweener = GetScene()->System<Tweener>();
  for (const Rest& rest : rest_) {
    GameObject* part = rest.part.Get();
    if (!part) continue;
    // Cancelled before the values are restored, or a running tween would move the part away again.
    // The animator sits on the pet's first child, so the walk that AnimalMovement runs on the pet
    // itself goes on.
    tweener.Cancel(*part);
    RectTransform& rect = part->Transform();
    rect.anchoredPosition = rest.position;
    rect.localRotation = rest.rotation;
    rect.localScale = rest.scale;
  }
}

bool PetAnimator::Play(std::string_view state) {
  if (!GetScene()) return false;
  struct Pose {
    std::string_view name;
    void (*play)(PetAnimator&);
  };
  // The numbers are degrees or height, then seconds, then cycles. Legs and body get the same
  // seconds within a pose, which keeps them in step.
  static constexpr Pose kPoses[] = {
      {"idle", [](PetAnimator& a) { a.Swing(a.tail_.Get(), 18, 0.6f, kForever); }},
      {"idle2", [](PetAnimator& a) { a.Swing(a.head_.Get(), -10, 0.9f, kForever); }},
      {"walk",
       [](PetAnimator& a) {
         a.Legs(24, 0.25f, kForever);
         a.Hop(6, 0.25f, kForever);
       }},
      {"walk2",
       [](PetAnimator& a) {
         a.Legs(32, 0.15f, kForever);
         a.Hop(10, 0.15f, kForever);
       }},
      {"eat", [](PetAnimator& a) { a.Swing(a.head_.Get(), 26, 0.3f, kForever); }},
      {"eat2", [](PetAnimator& a) { a.Swing(a.head_.Get(), 36, 0.2f, kForever); }},
      {"jump",
       [](PetAnimator& a) {
         a.Hop(140, 0.4f, 1);
         a.Legs(-30, 0.4f, 1);
       }},
      {"jump2",
       [](PetAnimator& a) {
         a.Hop(90, 0.3f, 2);
         a.Legs(-30, 0.3f, 2);
       }},
      {"sleep",
       [](PetAnimator& a) {
         a.Breathe(1.2f);
         // Adding is fine here because ToRest has just restored the rotation: from a rest of 0 the
         // head is at 20 each time, not at 40 on the second sleep.
         if (a.head_) a.head_->Transform().localRotation += 20;
       }},
      {"sleep2",
       [](PetAnimator& a) {
         a.Breathe(1.6f);
         a.Owner().Transform().localRotation += 8;
       }},
  };
  for (const Pose& pose : kPoses) {
    if (pose.name != state) continue;
    // Reached only for a known name, so an unknown one leaves the running pose as it is. Playing
    // the current state again restarts it.
    ToRest();
    state_ = std::string(state);
    pose.play(*this);
    return true;
  }
  Log::Warning("The pet " + Owner().Path() + " has no state \"" + std::string(state) + "\"");
  return false;
}

// The part moves between its rest angle and rest plus degrees, to one side only: a tail resting at
// 0 with 18 swings from 0 to 18. The sign picks the side, and a missing part is skipped.
void PetAnimator::Swing(GameObject* part, float degrees, float seconds, int cycles) {
  if (!part) return;
  const float rest = part->Transform().localRotation;
  Tweener& tweener = GetScene()->System<Tweener>();
  tweener.Rotate(*part, rest + degrees, seconds).SetEase(Ease::InOutSine).SetPingPong(cycles);
}

void PetAnimator::Legs(float degrees, float seconds, int cycles) {
  // Neighbouring legs swing against each other, as in a trot.
  for (size_t i = 0; i < legs_.size(); ++i)
    Swing(legs_[i].Get(), i % 2 ? -degrees : degrees, seconds, cycles);
}

// The height is taken off y and x is kept: a body at y 100 with a height of 140 aims for -40.
void PetAnimator::Hop(float height, float seconds, int hops) {
  RectTransform& rect = Owner().Transform();
  GetScene()
      ->System<Tweener>()
      .MoveAnchored(Owner(), {rect.anchoredPosition.x, rect.anchoredPosition.y - height}, seconds)
      .SetEase(Ease::OutSine)
      .SetPingPong(hops);
}

// Squeezes the height to 92 percent of rest and back without end, so it stops only when ToRest
// cancels it.
void PetAnimator::Breathe(float seconds) {
  const RectTransform& rect = Owner().Transform();
  GetScene()
      ->System<Tweener>()
      .Scale(Owner(), Axis::Y, rect.localScale.y * 0.92f, seconds)
      .SetEase(Ease::InOutSine)
      .SetPingPong(kForever);
}

}  // namespace kt
