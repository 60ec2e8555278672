/*
 * Runs a scene's tweens. Calls such as Move, Scale and Fade wrap a property in a track and pass it
 * to Add, which stores an entry under a new id. Update walks the entries, and Step works out each
 * one's progress, applies it to the track and reports to the callbacks. Progress comes from the
 * scene's clock less the time of making and the delay, not from summed frame steps, so a long
 * frame skips ahead without drift. Cancelling and finishing only mark an entry as ended, and the
 * code that follows checks that mark.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"
#include "engine/tween/FieldTrack.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// Frame times are sums of floats; a boundary that is due within this much counts as reached.
constexpr double kTolerance = 1e-5;

// Below this many legs, whole numbers are exact and fit a long long.
constexpr double kExactLegs = 1e15;

// The floor of a tween's non-negative leg count, without the library call in the usual case.
double WholeLegs(double legs) {
  return legs < kExactLegs ? static_cast<double>(static_cast<long long>(legs)) : std::floor(legs);
}

float& Along(Vec2& v, Axis axis) {
  return axis == Axis::X ? v.x : v.y;
}

}  // namespace

Tween Tweener::Add(GameObject* target, std::unique_ptr<TweenTrack> track, float seconds) {
  // A destroyed target gives an empty handle, on which setters and Cancel do nothing.
  if (target && target->IsDestroyed()) return {};
  Entry entry;
  entry.id = nextId_;
  // After INT_MAX the numbers start again at 1, because 0 stands for a tween that was never made.
  nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
  entry.target = target ? target->Handle() : ObjectHandle();
  entry.track = std::move(track);
  // A negative, infinite or NaN duration becomes 0, which Step finishes in one go as soon as the
  // delay is over.
  entry.duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  entry.madeAt = scene_.Time();
  // Read before the entry is moved away.
  const int id = entry.id;
  entries_.Add(std::move(entry));
  return Tween(this, id);
}

template <typename T>
Tween Tweener::Property(GameObject& object, std::function<T()> get, Setter<T> set, T to, float seconds) {
  return Add(&object, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), T{}, to), seconds);
}

// The track keeps a reference to the field, so object has to be the one the field lives in: Step
// leaves the track alone once that object is gone.
template <typename T>
Tween Tweener::Field(GameObject& object, T& field, T to, float seconds) {
  return Add(&object, std::make_unique<FieldTrack<T>>(field, to), seconds);
}

Tween Tweener::Move(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(
      object, [&t] { return t.WorldPosition(); }, [&t](const Vec2& v) { t.SetWorldPosition(v); }, to,
      seconds);
}

Tween Tweener::MoveLocal(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(
      object, [&t] { return t.LocalPosition(); }, [&t](const Vec2& v) { t.SetLocalPosition(v); }, to,
      seconds);
}

Tween Tweener::MoveLocal(GameObject& object, Axis axis, float to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<float>(
      object,
      [&t, axis] {
        Vec2 p = t.LocalPosition();
        return Along(p, axis);
      },
      [&t, axis](const float& v) {
        // The position is read afresh at each step and only one coordinate replaced, so another
        // tween can drive the other axis at the same time.
        Vec2 p = t.LocalPosition();
        Along(p, axis) = v;
        t.SetLocalPosition(p);
      },
      to, seconds);
}

Tween Tweener::MoveAnchored(GameObject& object, Vec2 to, float seconds) {
  return Field(object, object.Transform().anchoredPosition, to, seconds);
}

Tween Tweener::Scale(GameObject& object, Vec2 to, float seconds) {
  return Field(object, object.Transform().localScale, to, seconds);
}

Tween Tweener::Scale(GameObject& object, Axis axis, float to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<float>(
      object, [&t, axis] { return Along(t.localScale, axis); },
      [&t, axis](const float& v) { Along(t.localScale, axis) = v; }, to, seconds);
}

Tween Tweener::Rotate(GameObject& object, float degrees, float seconds) {
  return Field(object, object.Transform().localRotation, degrees, seconds);
}

Tween Tweener::RotateBy(GameObject& object, float degrees, float seconds) {
  RectTransform& t = object.Transform();
  auto track = std::make_unique<ValueTrack<float>>(ValueTrack<float>::By(
      [&t] { return t.localRotation; }, [&t](const float& v) { t.localRotation = v; }, degrees));
  return Add(&object, std::move(track), seconds);
}

Tween Tweener::Size(GameObject& object, Vec2 to, float seconds) {
  return Field(object, object.Transform().sizeDelta, to, seconds);
}

Tween Tweener::Anchors(GameObject& object, Vec2 min, Vec2 max, float seconds) {
  RectTransform& t = object.Transform();
  // Both anchors travel as one value, so a single id covers them and they move in step.
  return Property<AnchorRange>(
      object,
      [&t] {
        return AnchorRange{t.anchorMin, t.anchorMax};
      },
      [&t](const AnchorRange& a) {
        t.anchorMin = a.min;
        t.anchorMax = a.max;
      },
      AnchorRange{min, max}, seconds);
}

Tween Tweener::Fade(CanvasGroup& group, float to, float seconds) {
  return Field(group.Owner(), group.alpha, to, seconds);
}

Tween Tweener::Fade(Image& image, float to, float seconds) {
  return Field(image.Owner(), image.color.a, to, seconds);
}

Tween Tweener::Fade(Label& label, float to, float seconds) {
  return Field(label.Owner(), label.color.a, to, seconds);
}

Tween Tweener::ColorTo(Image& image, Color to, float seconds) {
  return Field(image.Owner(), image.color, to, seconds);
}

Tween Tweener::ColorTo(Label& label, Color to, float seconds) {
  return Field(label.Owner(), label.color, to, seconds);
}

Tween Tweener::Fill(Image& image, float to, float seconds) {
  // Goes through a setter and not Field because back easing passes beyond 0..1, and the fill
  // amount has to be clamped.
  return Property<float>(
      image.Owner(), [&image] { return image.fillAmount; },
      [&image](const float& f) { image.fillAmount = std::clamp(f, 0.0f, 1.0f); }, to, seconds);
}

Tween Tweener::DelayedCall(float seconds, std::function<void()> action) {
  // With no track and a duration of 0, the first step after the delay finishes the entry and calls
  // the action.
  return Add(nullptr, nullptr, 0).SetDelay(seconds).OnComplete(std::move(action));
}

Tween Tweener::DelayedCall(GameObject& owner, float seconds, std::function<void()> action) {
  // Tied to the owner, so the action is dropped if the owner goes before the delay is over.
  return Add(&owner, nullptr, 0).SetDelay(seconds).OnComplete(std::move(action));
}

void Tweener::Cancel(const GameObject& object) {
  entries_.ForEach([&object](Entry& entry) {
    // The Bound test passes over delayed calls made without an owner; those made with this object
    // as owner are cancelled along with its tweens.
    if (entry.target.Bound() && entry.target.Get() == &object) entry.ended = true;
  });
}

bool Tweener::Cancel(int id) {
  Entry* entry = entries_.Find(id);
  if (!entry) return false;
  entry->ended = true;
  return true;
}

bool Tweener::IsTweening(const GameObject& object) const {
  if (object.IsDestroyed()) return false;
  bool found = false;
  entries_.ForEach([&](const Entry& entry) {
    // Entries without a track are delayed calls, which change nothing on the object and so do not
    // count as tweening.
    found = found || (entry.track && entry.target.Bound() && entry.target.Get() == &object);
  });
  return found;
}

bool Tweener::IsRunning(int id) const {
  const Entry* entry = entries_.Find(id);
  // The object may have gone since the last Update, before Step could mark the entry as ended, so
  // that is checked here too.
  return entry && !entry->target.Gone();
}

size_t Tweener::RunningCount() const {
  size_t n = 0;
  entries_.ForEach([&n](const Entry& entry) { n += entry.target.Gone() ? 0 : 1; });
  return n;
}

// Inlined into the walk of Update: it runs for every tween every frame.
[[gnu::always_inline]] inline void Tweener::Step(Entry& entry, double now) {
  if (entry.target.Gone()) {
    entry.ended = true;
    return;
  }
  const double elapsed = now - entry.madeAt - entry.delay;
  // Still in its delay. Being 0.000005 seconds early already counts as started, so rounding in the
  // clock does not cost a whole frame.
  if (elapsed + kTolerance < 0) return;
  if (!entry.begun) {
    // Set before the call, so Begin runs only once even if it throws. Waiting until now lets the
    // start value include whatever happened during the delay.
    entry.begun = true;
    if (entry.track) RunGuarded([&] { entry.track->Begin(); }, [] { return "Starting a tween"; });
  }

  // Even legs run forwards.
  const long long legs = entry.legs;
  // A duration of 0 is finished at once, which also keeps it out of the divisions below.
  bool finished = entry.duration <= 0;
  double leg = 0;
  float progress = 1;
  if (!finished) {
    // With a duration of 0.5 and two cycles (4 legs), 1.2 seconds elapsed is leg 2, which runs
    // forwards, at progress (1.2 - 1.0) / 0.5 = 0.4.
    leg = WholeLegs((elapsed + kTolerance) / entry.duration);
    finished = legs >= 0 && leg >= static_cast<double>(legs);
    // The tolerance can count a leg as begun slightly early, which makes the remainder a little
    // negative; the clamp brings it back to 0.
    progress = static_cast<float>(std::clamp((elapsed - leg * entry.duration) / entry.duration, 0.0, 1.0));
  }
  // The size test comes first because a larger count might not fit the cast.
  bool forwards = leg >= kExactLegs || static_cast<long long>(leg) % 2 == 0;
  // Lands exactly on an end value whatever the frame time was. A single leg ends at 1, while a
  // ping-pong ends with a backward leg and so at 0, where it started.
  if (finished) {
    progress = 1;
    forwards = legs == 1;
  }
  // A backward leg runs the same curve in reverse, so the way back retraces the way there.
  const float eased = EaseAt(entry.ease, forwards ? progress : 1 - progress, entry.overshoot);

  if (entry.track) {
    // Guarded here rather than through RunGuarded: nothing of the step then waits on the stack.
    try {
      entry.track->Apply(eased);
    } catch (...) {
      LogFailure("A tween's setter");
    }
  }
  // Tweens without an update callback skip the call until they finish.
  if (entry.onUpdate || finished) Report(entry, eased, finished);
}

// The ended mark is tested before each callback, since a setter or the update callback may cancel
// the tween; a tween cancelled in its last step does not report completion.
void Tweener::Report(Entry& entry, float eased, bool finished) {
  if (entry.onUpdate && !entry.ended) {
    // Moved out while it runs, so that it may replace itself.
    auto callback = std::move(entry.onUpdate);
    RunGuarded([&] { callback(eased); }, [] { return "A tween's update callback"; });
    // Put back only if the callback has not set another in its place.
    if (!entry.onUpdate) entry.onUpdate = std::move(callback);
  }
  if (finished && !entry.ended) {
    // Marked before the callback runs, so the tween already counts as ended inside it. The
    // callback is moved to a local, so it stays whole even if it replaces the entry's own.
    entry.ended = true;
    if (auto callback = std::move(entry.onComplete)) {
      RunGuarded(callback, [] { return "A tween's completion callback"; });
    }
  }
}

void Tweener::Update(float /*dt*/) {
  // Read once for the whole walk, so tweens made at the same moment with equal settings stay in
  // step. The frame time is not needed, as progress follows from the clock alone.
  const double now = scene_.Time();
  entries_.Walk([this, now](Entry& entry) { Step(entry, now); });
}

}  // namespace kt
