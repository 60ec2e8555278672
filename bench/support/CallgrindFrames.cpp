/*
 * Toggles callgrind's collection around one frame, switching it off before the dump's name is
 * built so that work goes uncounted.
 */
#include "bench/support/CallgrindFrames.h"

#include <valgrind/callgrind.h>

namespace kt {

void CallgrindFrames::Begin() {
  CALLGRIND_TOGGLE_COLLECT;
}

void CallgrindFrames::End(const std::string& label) {
  CALLGRIND_TOGGLE_COLLECT;
  ++count_;
  if (RUNNING_ON_VALGRIND) {
    const std::string name = "frame " + std::to_string(count_) + (label.empty() ? "" : " " + label);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
}

}  // namespace kt
