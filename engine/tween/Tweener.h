#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/WalkList.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/ValueTrack.h"

namespace kt {

class CanvasGroup;
class Image;
class Label;
class Scene;

enum class Axis { X, Y };

// The scene's tweens: properties driven over time with an easing curve, and delayed calls.
// Tweens are stepped in this system's Update (after the components' updates), in the order they
// were made. Time is the scene's frame time counted from the moment a tween is made: one of d
// seconds (after its delay) ends in the frame whose Scene::Time() is d later.
//
// A tween on an object reads its start values when it starts, runs while the object is
// inactive, and stops silently (no update or completion call) once the object is destroyed.
// Callbacks may make, cancel and destroy anything; a callback that throws is logged.
class Tweener : public SceneSystem {
 public:
  template <typename T>
  using Setter = std::function<void(const T&)>;

  explicit Tweener(Scene& scene) : scene_(scene) {}

  // World (canvas) position of the pivot.
  Tween Move(GameObject& object, Vec2 to, float seconds);
  // Position of the pivot in the parent's space.
  Tween MoveLocal(GameObject& object, Vec2 to, float seconds);
  Tween MoveLocal(GameObject& object, Axis axis, float to, float seconds);
  Tween MoveAnchored(GameObject& object, Vec2 to, float seconds);
  Tween Scale(GameObject& object, Vec2 to, float seconds);
  Tween Scale(GameObject& object, Axis axis, float to, float seconds);
  // Rotation about the screen normal, in degrees clockwise: to an angle, or by a turn from
  // wherever it stands (-360 is one full turn anticlockwise).
  Tween Rotate(GameObject& object, float degrees, float seconds);
  Tween RotateBy(GameObject& object, float degrees, float seconds);
  // The rectangle's size beyond what its anchors span (its size when the anchors meet).
  Tween Size(GameObject& object, Vec2 to, float seconds);
  Tween Anchors(GameObject& object, Vec2 min, Vec2 max, float seconds);

  // UI properties: a canvas group's alpha, the alpha or the whole colour of a picture or a
  // label, a picture's fill amount.
  Tween Fade(CanvasGroup& group, float to, float seconds);
  Tween Fade(Image& image, float to, float seconds);
  Tween Fade(Label& label, float to, float seconds);
  Tween ColorTo(Image& image, Color to, float seconds);
  Tween ColorTo(Label& label, Color to, float seconds);
  Tween Fill(Image& image, float to, float seconds);

  // A plain value (float, Vec2 or Color) from one end to the other, handed to the setter every
  // frame. With an owner it stops silently when the owner is destroyed and is cancelled with it.
  template <typename T>
  Tween Value(T from, T to, float seconds, Setter<std::type_identity_t<T>> setter) {
    return Add(nullptr, std::make_unique<ValueTrack<T>>(nullptr, std::move(setter), from, to), seconds);
  }
  template <typename T>
  Tween Value(GameObject& owner, T from, T to, float seconds, Setter<std::type_identity_t<T>> setter) {
    return Add(&owner, std::make_unique<ValueTrack<T>>(nullptr, std::move(setter), from, to), seconds);
  }

  // Calls the action once, seconds from now; a tween without a property (it has an id, can be
  // cancelled, and with an owner dies with it).
  Tween DelayedCall(float seconds, std::function<void()> action);
  Tween DelayedCall(GameObject& owner, float seconds, std::function<void()> action);

  // Stops, without callbacks, every tween and delayed call on the object or owned by it.
  void Cancel(const GameObject& object);
  // Stops one tween or delayed call by its id; false when it had already ended.
  bool Cancel(int id);
  // Whether a property tween (not a delayed call) runs or waits on the object.
  bool IsTweening(const GameObject& object) const;
  bool IsRunning(int id) const;
  size_t RunningCount() const;

  void Update(float dt) override;

 private:
  friend class Tween;
  struct Entry {
    int id = 0;
    ObjectHandle target;
    std::unique_ptr<TweenTrack> track;  // none for a delayed call
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    float overshoot = 1;
    long long legs = 1;  // one, or two per ping-pong cycle, each taking the duration; -1 forever
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    double madeAt = 0;
    bool begun = false;
    bool ended = false;
  };

  Tween Add(GameObject* target, std::unique_ptr<TweenTrack> track, float seconds);
  template <typename T>
  Tween Property(GameObject& object, std::function<T()> get, Setter<T> set, T to, float seconds);
  // A field of the object or of one of its components (the object is the tween's), written directly.
  template <typename T>
  Tween Field(GameObject& object, T& field, T to, float seconds);
  void Step(Entry& entry, double now);
  // The callbacks of a step, kept out of the common path.
  [[gnu::noinline]] void Report(Entry& entry, float eased, bool finished);

  Scene& scene_;
  WalkList<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace kt
