#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

// A car driving a loop through the streets: straight to each waypoint in turn, back to the
// first after the last, facing the way it drives. It stands still, where it is, while the town
// is not free (a panel or a mini-game) or the day clock is stopped. Its waypoints are the
// children of the object `Points` beside it.
class CarPatrolling : public Component {
 public:
  static constexpr const char* kPoints = "Points";

  // Reference pixels a second.
  float speed = 180;

  int CurrentIndex() const { return currentIndex_; }
  // Relative to the loop object's top-left corner.
  const std::vector<Vec2>& TargetPoints() const { return targetPoints_; }

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  // Waypoints are kept relative to the loop's corner, so a drag of the map moves them along.
  Vec2 Origin() const;
  void Face(Vec2 direction);

  std::vector<Vec2> targetPoints_;
  int currentIndex_ = 0;
};

}  // namespace kt
