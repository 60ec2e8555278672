#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace kt {

// A named sound of the sound list. The object lives as long as the engine that listed it, even
// when its file is missing or the backend changes, so game code may keep pointers to it.
struct AudioClip {
  std::string name;
  ClipUse use = ClipUse::Effect;
  std::optional<ClipHandle> handle;  // empty when the file could not be loaded
  double length = 0;                 // seconds

  bool Playable() const { return handle.has_value(); }
};

}  // namespace kt
