#pragma once
#include "tools/soundgen/Params.h"
#include "tools/soundgen/SampleBuffer.h"

namespace kt::soundgen {

// A music loop from its entry in the sound list: a tempo and lines of notes, each played by an
// instrument (bell, harp, pad, bass). Every line must last the same number of beats; notes that
// ring past the end come back in at the start, so the loop joins seamlessly.
SampleBuffer RenderMusic(Params& music);

}  // namespace kt::soundgen
