#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class ProgressionTables;

// The base of every progression listener, the town's and each game's: a component that opens
// content by the level the game has reached. While it is shown it is registered with the
// scene's progression tracker, which runs it at once and again on every new day, and hands it
// the authored tables.
class ProgressionListener : public Component {
 public:
  // Opens what the level of that day and fraction of the day (0..1) allows.
  virtual void ControlCategories(int level, float fractionLevel) = 0;

 protected:
  void OnShown() final;
  void OnHidden() final;
  // The tracker's tables; empty ones when the scene has no tracker.
  const ProgressionTables& Tables() const;

 private:
  Subscription listening_;
};

}  // namespace kt
