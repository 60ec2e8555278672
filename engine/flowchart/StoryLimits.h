#pragma once
#include <cstddef>

namespace kt {

// Bounds that keep a hostile or broken story file from exhausting the parser or the frame loop.
// A file beyond them fails to load with a message that names the limit.
struct StoryLimits {
  static constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxNameBytes = 64;
  // if / menu levels inside one block.
  static constexpr int kMaxNesting = 16;
  static constexpr size_t kMaxOptions = 6;
  static constexpr size_t kMaxArguments = 8;
  // Comparisons joined by and / or in one condition.
  static constexpr size_t kMaxTerms = 16;
  static constexpr float kMaxWaitSeconds = 600;
  // Errors reported for one load before the loader gives up.
  static constexpr size_t kMaxErrors = 100;

  // Commands one chain may run without pausing (say, menu, wait) before it is stopped as a runaway.
  static constexpr int kMaxCommandsWithoutPause = 10000;
  // Depth of `run` calls inside one chain.
  static constexpr size_t kMaxRunDepth = 32;
  // Blocks waiting for the running one to end.
  static constexpr size_t kMaxQueuedBlocks = 64;
  // Blocks that run at once started from inside each other (through game operations).
  static constexpr int kMaxImmediateNesting = 8;
};

}  // namespace kt
