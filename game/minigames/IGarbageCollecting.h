#pragma once

namespace kt {

// The recycling game as its sorted pieces see it.
class IGarbageCollecting {
 public:
  virtual ~IGarbageCollecting() = default;
  // One more piece is in its right bin.
  virtual void FilledBaskectsIncreament() = 0;
};

}  // namespace kt
