#pragma once

namespace kt {

class SoundLibrary;
struct Registrations;

// The sound's part of a scene. Layout keys (values not given keep the component's defaults):
//   "audioControl":  {}          the music's order drawn from the scene's seed
//   "sfxControl":    {"sound"}   an AudioEnum name
// Sound names ("sound") resolve against the scene's sound library, and every AudioEnum member
// must be one of them.
void RegisterSound(Registrations& registrations, const SoundLibrary& sounds);

}  // namespace kt
