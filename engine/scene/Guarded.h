#pragma once
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace kt {

// Runs game code that must not stop the frame: an exception is logged as an error naming what
// failed (describe() is only called then) and swallowed.
template <typename Run, typename Describe>
void RunGuarded(Run&& run, Describe&& describe) {
  try {
    std::forward<Run>(run)();
  } catch (const std::exception& error) {
    Log::Error(std::string(describe()) + " failed: " + error.what());
  } catch (...) {
    Log::Error(std::string(describe()) + " failed");
  }
}

}  // namespace kt
