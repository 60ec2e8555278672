#pragma once

namespace kt {

// Counts the program's allocations through operator new (this library replaces it), so that a
// benchmark can report how many a frame makes.
class AllocationCounter {
 public:
  static long long Count();
};

}  // namespace kt
