#pragma once

namespace kt {

// Keeps the window's loop at the display's rate whatever the renderer does: vsync may be
// missing (software drawing, some drivers), and without a limit of its own the loop would draw
// as fast as the processor allows. Times are in seconds on any steady clock.
class FramePacer {
 public:
  // period: seconds between frames; rate: frames a second as the display reports it, where
  // 0 or less (unknown) means 60.
  static double PeriodOf(int rate);
  explicit FramePacer(double period) : period_(period) {}

  // How long to wait, from now, before the next frame begins. A loop that fell more than a
  // frame behind starts afresh rather than hurrying to catch up.
  double WaitBeforeFrame(double now);

 private:
  double period_;
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace kt
