/*
 * Logs a part that Fill or FillChildren could not find, without stopping the lookup.
 */
#include "game/progress/PartLookup.h"

#include "engine/platform/Log.h"

namespace kt {

void PartLookup::Missing(const std::string& path) const {
  Log::Warning(who_ + " on " + under_.Path() + ": no part at " + path +
               " (or it lacks the component it needs); that part stays blank");
}

}  // namespace kt
