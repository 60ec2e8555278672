#pragma once
#include <functional>

#include "engine/tween/Ease.h"

namespace kt {

class Tweener;

// A handle to one tween (or delayed call) of a Tweener, for setting it up right after it is made
// and for cancelling it later:
//   tweener.Scale(star, {1, 1}, 1.5f).SetEase(Ease::OutBack).SetOvershoot(3).SetDelay(0.2f);
// Setters on a tween that has ended do nothing. Valid while its scene lives.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  Tween(Tweener* tweener, int id) : tweener_(tweener), id_(id) {}

  // The tween's number for Tweener::Cancel(int); 0 for a tween that was never made.
  int Id() const { return id_; }
  bool IsRunning() const;
  void Cancel();

  Tween& SetEase(Ease ease);
  Tween& SetOvershoot(float overshoot);
  // Seconds before it starts; its start values are read then. Only before it has started.
  Tween& SetDelay(float seconds);
  // There and back, each way taking the duration: cycles times, or kForever (never completes).
  Tween& SetPingPong(int cycles = kForever);
  // Called every frame the tween runs with its eased progress (0 at the start, 1 at the end).
  Tween& OnUpdate(std::function<void(float eased)> callback);
  // Called once when it ends by itself; never when cancelled or when its object goes.
  Tween& OnComplete(std::function<void()> callback);

 private:
  template <typename Edit>
  Tween& With(Edit&& edit);

  Tweener* tweener_ = nullptr;
  int id_ = 0;
};

}  // namespace kt
