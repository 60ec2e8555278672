#pragma once
#include <vector>

#include "engine/scene/Color.h"

namespace kt {

// A colour that changes over 0..1: keys at positions, every channel (alpha included) linear
// between neighbouring keys and held beyond the first and the last.
class Gradient {
 public:
  struct Key {
    float time = 0;
    Color color;
  };

  Gradient() = default;
  // Keys in any order; positions are clamped to 0..1 (a position that is not a number is 0).
  explicit Gradient(std::vector<Key> keys);

  // Fully transparent white without keys, so an unauthored tint covers nothing. A position that
  // is not a number counts as 0.
  Color Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;  // by position; equal positions keep their given order
};

}  // namespace kt
