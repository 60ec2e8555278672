#include "engine/tween/Tweener.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// Frame times are sums of floats; a boundary that is due within this much counts as reached.
constexpr double kTolerance = 1e-5;

float& Along(Vec2& v, Axis axis) { return axis == Axis::X ? v.x : v.y; }

}  // namespace

Tween Tweener::Add(GameObject* target, std::unique_ptr<TweenTrack> track, float seconds) {
  if (target && target->IsDestroyed()) return {};
  Entry entry;
  entry.id = nextId_;
  nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
  entry.target = target ? target->Handle() : ObjectHandle();
  entry.track = std::move(track);
  entry.duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  entry.madeAt = scene_.Time();
  const int id = entry.id;
  (updating_ ? joining_ : entries_).push_back(std::move(entry));
  return Tween(this, id);
}

template <typename T>
Tween Tweener::Property(GameObject& object, std::function<T()> get, Setter<T> set, T to, float seconds) {
  return Add(&object, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), T{}, to), seconds);
}

template <typename T>
Tween Tweener::OnComponent(Component& component, std::function<T()> get, Setter<T> set, T to, float seconds) {
  return Property<T>(component.Owner(), std::move(get), std::move(set), to, seconds);
}

Tween Tweener::Move(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(object, [&t] { return t.WorldPosition(); }, [&t](const Vec2& v) { t.SetWorldPosition(v); }, to,
                        seconds);
}

Tween Tweener::MoveLocal(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(object, [&t] { return t.LocalPosition(); }, [&t](const Vec2& v) { t.SetLocalPosition(v); }, to,
                        seconds);
}

Tween Tweener::MoveLocal(GameObject& object, Axis axis, float to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<float>(
      object, [&t, axis] { Vec2 p = t.LocalPosition(); return Along(p, axis); },
      [&t, axis](const float& v) {
        Vec2 p = t.LocalPosition();
        Along(p, axis) = v;
        t.SetLocalPosition(p);
      },
      to, seconds);
}

Tween Tweener::MoveAnchored(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(object, [&t] { return t.anchoredPosition; }, [&t](const Vec2& v) { t.anchoredPosition = v; }, to,
                        seconds);
}

Tween Tweener::Scale(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(object, [&t] { return t.localScale; }, [&t](const Vec2& v) { t.localScale = v; }, to, seconds);
}

Tween Tweener::Scale(GameObject& object, Axis axis, float to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<float>(object, [&t, axis] { return Along(t.localScale, axis); },
                         [&t, axis](const float& v) { Along(t.localScale, axis) = v; }, to, seconds);
}

Tween Tweener::Rotate(GameObject& object, float degrees, float seconds) {
  RectTransform& t = object.Transform();
  return Property<float>(object, [&t] { return t.localRotation; }, [&t](const float& v) { t.localRotation = v; },
                         degrees, seconds);
}

Tween Tweener::RotateBy(GameObject& object, float degrees, float seconds) {
  RectTransform& t = object.Transform();
  auto track = std::make_unique<ValueTrack<float>>(ValueTrack<float>::By(
      [&t] { return t.localRotation; }, [&t](const float& v) { t.localRotation = v; }, degrees));
  return Add(&object, std::move(track), seconds);
}

Tween Tweener::Size(GameObject& object, Vec2 to, float seconds) {
  RectTransform& t = object.Transform();
  return Property<Vec2>(object, [&t] { return t.sizeDelta; }, [&t](const Vec2& v) { t.sizeDelta = v; }, to, seconds);
}

Tween Tweener::Anchors(GameObject& object, Vec2 min, Vec2 max, float seconds) {
  RectTransform& t = object.Transform();
  return Property<AnchorRange>(
      object, [&t] { return AnchorRange{t.anchorMin, t.anchorMax}; },
      [&t](const AnchorRange& a) {
        t.anchorMin = a.min;
        t.anchorMax = a.max;
      },
      AnchorRange{min, max}, seconds);
}

Tween Tweener::Fade(CanvasGroup& group, float to, float seconds) {
  return OnComponent<float>(group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; }, to,
                            seconds);
}

Tween Tweener::Fade(Image& image, float to, float seconds) {
  return OnComponent<float>(image, [&image] { return image.color.a; }, [&image](const float& a) { image.color.a = a; },
                            to, seconds);
}

Tween Tweener::Fade(Label& label, float to, float seconds) {
  return OnComponent<float>(label, [&label] { return label.color.a; }, [&label](const float& a) { label.color.a = a; },
                            to, seconds);
}

Tween Tweener::ColorTo(Image& image, Color to, float seconds) {
  return OnComponent<Color>(image, [&image] { return image.color; }, [&image](const Color& c) { image.color = c; }, to,
                            seconds);
}

Tween Tweener::ColorTo(Label& label, Color to, float seconds) {
  return OnComponent<Color>(label, [&label] { return label.color; }, [&label](const Color& c) { label.color = c; }, to,
                            seconds);
}

Tween Tweener::Fill(Image& image, float to, float seconds) {
  return OnComponent<float>(image, [&image] { return image.fillAmount; },
                            [&image](const float& f) { image.fillAmount = std::clamp(f, 0.0f, 1.0f); }, to, seconds);
}

Tween Tweener::DelayedCall(float seconds, std::function<void()> action) {
  return Add(nullptr, nullptr, 0).SetDelay(seconds).OnComplete(std::move(action));
}

Tween Tweener::DelayedCall(GameObject& owner, float seconds, std::function<void()> action) {
  return Add(&owner, nullptr, 0).SetDelay(seconds).OnComplete(std::move(action));
}

Tweener::Entry* Tweener::Find(int id) {
  // Newest last: the setters right after a tween is made find it at once.
  for (auto* list : {&joining_, &entries_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if (it->id == id && !it->ended) return &*it;
    }
  }
  return nullptr;
}

const Tweener::Entry* Tweener::Find(int id) const { return const_cast<Tweener*>(this)->Find(id); }

void Tweener::Cancel(const GameObject& object) {
  for (auto* list : {&entries_, &joining_}) {
    for (Entry& entry : *list) {
      if (entry.target.Bound() && entry.target.Get() == &object) entry.ended = true;
    }
  }
}

bool Tweener::Cancel(int id) {
  Entry* entry = Find(id);
  if (!entry) return false;
  entry->ended = true;
  return true;
}

bool Tweener::IsTweening(const GameObject& object) const {
  for (const auto* list : {&entries_, &joining_}) {
    for (const Entry& entry : *list) {
      if (!entry.ended && entry.track && entry.target.Bound() && entry.target.Get() == &object && !object.IsDestroyed()) {
        return true;
      }
    }
  }
  return false;
}

bool Tweener::IsRunning(int id) const {
  const Entry* entry = Find(id);
  return entry && !entry->target.Gone();
}

size_t Tweener::RunningCount() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &joining_}) {
    for (const Entry& entry : *list) n += entry.ended || entry.target.Gone() ? 0 : 1;
  }
  return n;
}

void Tweener::Step(Entry& entry, double now) {
  if (entry.target.Gone()) {
    entry.ended = true;
    return;
  }
  const double elapsed = now - entry.madeAt - entry.delay;
  if (elapsed + kTolerance < 0) return;
  if (!entry.begun) {
    entry.begun = true;
    if (entry.track) RunGuarded([&] { entry.track->Begin(); }, [] { return "Starting a tween"; });
  }

  // Legs: one, or two per ping-pong cycle, each taking the duration; even legs run forwards.
  const long long legs = entry.pingPongs == Tween::kForever ? -1 : entry.pingPongs > 0 ? 2LL * entry.pingPongs : 1;
  bool finished = entry.duration <= 0;
  double leg = 0;
  float progress = 1;
  if (!finished) {
    leg = std::floor((elapsed + kTolerance) / entry.duration);
    finished = legs >= 0 && leg >= static_cast<double>(legs);
    progress = static_cast<float>(std::clamp((elapsed - leg * entry.duration) / entry.duration, 0.0, 1.0));
  }
  bool forwards = static_cast<long long>(leg) % 2 == 0;
  if (finished) {
    progress = 1;
    forwards = legs == 1;
  }
  const float eased = EaseAt(entry.ease, forwards ? progress : 1 - progress, entry.overshoot);

  if (entry.track) RunGuarded([&] { entry.track->Apply(eased); }, [] { return "A tween's setter"; });
  if (entry.onUpdate && !entry.ended) {
    // Moved out while it runs, so that it may replace itself.
    auto callback = std::move(entry.onUpdate);
    RunGuarded([&] { callback(eased); }, [] { return "A tween's update callback"; });
    if (!entry.onUpdate) entry.onUpdate = std::move(callback);
  }
  if (finished && !entry.ended) {
    entry.ended = true;
    if (auto callback = std::move(entry.onComplete)) {
      RunGuarded(callback, [] { return "A tween's completion callback"; });
    }
  }
}

void Tweener::Update(float /*dt*/) {
  const double now = scene_.Time();
  updating_ = true;
  // Callbacks may make tweens (they join below) and cancel any, but entries_ keeps its size.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].ended) Step(entries_[i], now);
  }
  updating_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.ended; });
  for (Entry& entry : joining_) {
    if (!entry.ended) entries_.push_back(std::move(entry));
  }
  joining_.clear();
}

}  // namespace kt
