#pragma once
#include <functional>
#include <vector>

namespace kt {

// Steps for the Scheduler to run one after another on the frame loop, e.g.
//   Sequence().Wait(1).Do(showTitle).Wait(2).Do(hideTitle)
// A Do step runs at once when reached and takes no time: waits add up from the moment the
// sequence was started (Wait(0.5).Do(a).Wait(1).Do(b) runs b 1.5 s after the start), except that
// a WaitUntil restarts the count in the frame its condition is met.
class Sequence {
 public:
  // Waits this many seconds of frame time after the previous step (0 or less: not at all).
  Sequence& Wait(float seconds);
  // Waits until the condition holds, checked once a frame.
  Sequence& WaitUntil(std::function<bool()> condition);
  Sequence& Do(std::function<void()> action);

  bool Empty() const { return steps_.empty(); }

 private:
  friend class Scheduler;
  struct Step {
    float seconds = 0;
    std::function<bool()> condition;  // a wait until, when set
    std::function<void()> action;     // a do, when set
  };
  std::vector<Step> steps_;
};

}  // namespace kt
