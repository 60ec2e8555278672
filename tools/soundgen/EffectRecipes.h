#pragma once
#include "tools/soundgen/Params.h"
#include "tools/soundgen/SampleBuffer.h"

namespace kt::soundgen {

// A short effect from its entry in the sound list: layers of named recipes (chime, sparkle, pop,
// clink, tone, whoosh, tick), each at its start time, mixed and brought to the entry's peak.
SampleBuffer RenderEffect(Params& effect);

}  // namespace kt::soundgen
