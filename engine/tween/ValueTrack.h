#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/tween/TweenTrack.h"

namespace kt {

// A rectangle's pair of anchors, tweened together.
struct AnchorRange {
  Vec2 min;
  Vec2 max;
};

inline AnchorRange Lerp(const AnchorRange& from, const AnchorRange& to, float t) {
  return {Lerp(from.min, to.min, t), Lerp(from.max, to.max, t)};
}

// A property of type T driven from a start to an end. Without a getter the start is fixed when
// the track is made; with one it is read at Begin. With a step the end is the start plus it.
template <typename T>
class ValueTrack final : public TweenTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTrack(Getter get, Setter set, T from, T to)
      : get_(std::move(get)), set_(std::move(set)), from_(from), to_(to) {}
  static ValueTrack By(Getter get, Setter set, T step) {
    ValueTrack track(std::move(get), std::move(set), T{}, T{});
    track.step_ = step;
    return track;
  }

  void Begin() override {
    if (get_) from_ = get_();
    if constexpr (requires(const T& a) { a + a; }) {
      if (step_) to_ = from_ + *step_;
    }
  }
  void Apply(float e) override {
    if (set_) set_(Lerp(from_, to_, e));
  }

 private:
  Getter get_;
  Setter set_;
  T from_;
  T to_;
  std::optional<T> step_;
};

}  // namespace kt
