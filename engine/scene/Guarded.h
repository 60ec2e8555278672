#pragma once
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace kt {

// Inside a catch block: logs the exception being handled as an error naming what failed.
inline void LogFailure(const std::string& what) {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(what + " failed: " + error.what());
  } catch (...) {
    Log::Error(what + " failed");
  }
}

// Runs game code that must not stop the frame: an exception is logged as an error naming what
// failed (describe() is only called then) and swallowed.
template <typename Run, typename Describe>
void RunGuarded(Run&& run, Describe&& describe) {
  try {
    std::forward<Run>(run)();
  } catch (...) {
    LogFailure(std::string(describe()));
  }
}

}  // namespace kt
