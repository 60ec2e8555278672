/*
 * Reads the waypoints once on the first frame, then moves the car towards the current one by speed
 * times frame time. Positions are worked out relative to the parent's corner and turned back into
 * world positions when written, so both sides of each sum must use the same origin. The facing is
 * chosen on arrival, for the leg that comes next.
 */
#include "game/city/CarPatrolling.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void CarPatrolling::OnFirstFrame() {
  const GameObject* parent = Owner().Parent();
  const GameObject* points = parent ? parent->Find(kPoints) : nullptr;
  targetPoints_.clear();
  if (points) {
    const Vec2 origin = Origin();
    for (size_t i = 0; i < points->ChildCount(); ++i) {
      // Child order is driving order. The points are copied here, so a waypoint moved within the
      // loop later does not change the route.
      targetPoints_.push_back(points->Child(i)->Transform().WorldPosition() - origin);
    }
  }
  if (targetPoints_.empty()) Log::Warning("CarPatrolling: " + Owner().Path() + " has no waypoints; it stays");
  currentIndex_ = 0;
}

Vec2 CarPatrolling::Origin() const {
  const GameObject* parent = Owner().Parent();
  if (!parent) return {};
  const Rect bounds = parent->Transform().WorldBounds();
  return {bounds.x, bounds.y};
}

void CarPatrolling::OnUpdate(float dt) {
  if (targetPoints_.empty()) return;
  if (MiniGameMode::Get(*this) != MiniGameType::Empty) return;
  if (TimeManager::Instance && TimeManager::Instance->stopTimer) return;
  RectTransform& transform = Owner().Transform();
  const Vec2 origin = Origin();
  const Vec2 at = transform.WorldPosition() - origin;
  const Vec2 target = targetPoints_[currentIndex_];
  const Vec2 d = target - at;
  const float left = std::hypot(d.x, d.y);
  const float step = speed * dt;
  // Also covers a car already on its waypoint, where the distance is 0 and the division below
  // would fail.
  if (left <= step) {
    // Lands exactly on the waypoint and drops the rest of the step, so a car passes at most one
    // waypoint a frame.
    transform.SetWorldPosition(target + origin);
    // Wraps to the start: with 4 waypoints, index 3 is followed by 0.
    currentIndex_ = (currentIndex_ + 1) % static_cast<int>(targetPoints_.size());
    Face(targetPoints_[currentIndex_] - target);
  } else {
    // Goes the fraction step / left of the way: at speed 180 and a frame of 1/60 second the step
    // is 3, so with 12 left the car covers a quarter.
    transform.SetWorldPosition(at + d * (step / left) + origin);
  }
}

void CarPatrolling::Face(Vec2 direction) {
  // The art faces right; a mostly vertical leg keeps the last facing.
  if (std::abs(direction.x) < std::abs(direction.y)) return;
  Vec2& scale = Owner().Transform().localScale;
  // Changes only the sign, so a car scaled to 0.8 becomes -0.8 when it drives left and keeps its
  // size.
  scale.x = direction.x < 0 ? -std::abs(scale.x) : std::abs(scale.x);
}

}  // namespace kt
