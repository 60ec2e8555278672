#pragma once
#include <cstdint>

namespace kt {

class LayoutLoader;

// The layout keys of the sound components, so screens authored as layout files can carry them
// (values not given keep the component's defaults):
//   "audioControl":  {}
//   "sfxControl":    {"sound"}   an AudioEnum name
// The random seed given draws the music's order.
class SoundComponents {
 public:
  static void Register(LayoutLoader& loader, std::uint32_t seed);
};

}  // namespace kt
