/*
 * Spaces frames evenly by moving a deadline on by one period at each call and returning the time
 * left until it.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace kt {

double FramePacer::PeriodOf(int rate) {
  return 1.0 / (rate > 0 ? rate : 60);
}

double FramePacer::WaitBeforeFrame(double now) {
  if (!started_ || now - deadline_ > period_) deadline_ = now;
  started_ = true;
  const double wait = std::max(0.0, deadline_ - now);
  // Counting from the deadline rather than from now keeps small delays from adding up.
  deadline_ += period_;
  return wait;
}

}  // namespace kt
