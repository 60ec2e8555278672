/*
 * Builds the step list that Scheduler::Advance reads, which tells a step's kind by the function it
 * holds.
 */
#include "engine/scene/Sequence.h"

#include <cmath>
#include <utility>

namespace kt {

Sequence& Sequence::Wait(float seconds) {
  steps_.push_back({std::isfinite(seconds) && seconds > 0 ? seconds : 0, nullptr, nullptr});
  return *this;
}

Sequence& Sequence::WaitUntil(std::function<bool()> condition) {
  if (condition) steps_.push_back({0, std::move(condition), nullptr});
  return *this;
}

Sequence& Sequence::Do(std::function<void()> action) {
  // An empty action is skipped, since its step would pass for a zero wait.
  if (action) steps_.push_back({0, nullptr, std::move(action)});
  return *this;
}

}  // namespace kt
