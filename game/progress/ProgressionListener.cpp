/*
 * Ties a listener's subscription to the time it is shown and finds its tables through the live
 * tracker.
 */
#include "game/progress/ProgressionListener.h"

#include "game/progress/ProgressionTables.h"
#include "game/progress/ProgressionTracker.h"

namespace kt {

void ProgressionListener::OnShown() {
  // Listen calls ControlCategories before it returns, so the listener must be ready by then.
  if (ProgressionTracker::Instance) listening_ = ProgressionTracker::Instance->Listen(*this);
}

void ProgressionListener::OnHidden() {
  listening_.Reset();
}

const ProgressionTables& ProgressionListener::Tables() const {
  static const ProgressionTables none;
  const ProgressionTracker* tracker = ProgressionTracker::Instance;
  return tracker && tracker->tables ? *tracker->tables : none;
}

}  // namespace kt
