/*
 * Walks the character along a route and tells the panel manager when the route is used up.
 * OnBuildingClick fills the route from the walkable area, OnUpdate removes waypoints as they are
 * reached, and Arrive follows the last one. The route is the whole walking state: empty means
 * standing. The area is built on the first frame, and before that a tap finds it empty and gives a
 * straight walk.
 */
#include "game/city/CharacterPatrolling.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/UIPanelsManager.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void CharacterPatrolling::OnInstanceCreated() {
  const ScreenParts parts(Owner(), "CharacterPatrolling");
  parts.Fill(child_, kChild);
  // The halo may be missing, so every later use tests it first.
  parts.Fill(halo_, kHalo, true);
  if (halo_) halo_->SetActive(false);
}

void CharacterPatrolling::OnFirstFrame() {
  BuildArea();
}

Vec2 CharacterPatrolling::Origin() const {
  const Rect bounds = Owner().Transform().WorldBounds();
  return {bounds.x, bounds.y};
}

void CharacterPatrolling::BuildArea() {
  std::vector<Rect> ground;
  if (const GameObject* walkable = Owner().Find(kWalkable)) {
    const Vec2 origin = Origin();
    for (size_t i = 0; i < walkable->ChildCount(); ++i) {
      // Shifted to this object's corner, the same frame that routes and the character's position
      // use.
      Rect r = walkable->Child(i)->Transform().WorldBounds();
      r.x -= origin.x;
      r.y -= origin.y;
      ground.push_back(r);
    }
  }
  // Built once from a copy of the rectangles, so ground moved or added later is not seen until
  // BuildArea runs again.
  area_ = WalkableArea(ground, cellSize);
  if (area_.Empty()) Log::Warning("CharacterPatrolling: no walkable ground; the child walks straight");
}

void CharacterPatrolling::OnBuildingClick(Vec2 target) {
  if (!child_) return;
  const Vec2 origin = Origin();
  const Vec2 from = child_->Transform().WorldPosition() - origin;
  const Vec2 to = target - origin;
  // With no ground at all the route is the single target point; otherwise an empty result means
  // there is no way.
  route_ = area_.Empty() ? std::vector<Vec2>{to} : area_.FindPath(from, to);
  // The previous route is already overwritten here, so a tap without a way also ends a walk under
  // way, and the move number stays as it was.
  if (route_.empty()) {
    Log::Warning("CharacterPatrolling: no way to the building; the child stays");
    return;
  }
  ++moves_;
  if (!halo_) return;
  Tweener& tweener = Owner().GetScene()->System<Tweener>();
  // Stops a shrink left over from the last arrival before the halo grows again.
  tweener.Cancel(*halo_);
  halo_->SetActive(true);
  halo_->Transform().SetWorldPosition(child_->Transform().WorldPosition());
  halo_->Transform().localScale = {0.5f, 0.5f};
  tweener.Scale(*halo_, {1, 1}, 0.4f).SetEase(Ease::InOutBack);
}

void CharacterPatrolling::SetPlayerSpeed(float progress) {
  // NaN walks slowest rather than not at all.
  const float t = progress >= 0 ? std::min(progress, 1.0f) : 0.0f;
  // With the default limits of 300 and 600, a progress of 0.5 gives 450; a negative one counts as
  // 0 and one above 1 as 1.
  speed = minPlayerSpeed + t * (maxPlayerSpeed - minPlayerSpeed);
}

void CharacterPatrolling::MovePlayerToHome() {
  const GameObject* home = Owner().Find(kHome);
  if (!child_ || !home) return;
  // Clearing the route here bypasses Arrive, so the panel manager is not told of an arrival.
  route_.clear();
  ++moves_;
  child_->Transform().SetWorldPosition(home->Transform().WorldPosition());
  if (halo_) halo_->SetActive(false);
}

void CharacterPatrolling::OnUpdate(float dt) {
  // Arrival leaves the route empty, so this test also keeps Arrive from running again on the next
  // frame.
  if (route_.empty() || !child_) return;
  if (TimeManager::Instance && TimeManager::Instance->stopTimer) return;
  const Vec2 origin = Origin();
  Vec2 at = child_->Transform().WorldPosition() - origin;
  float step = speed * dt;
  // A frame's step may pass several short legs.
  while (!route_.empty() && step > 0) {
    const Vec2 d = route_.front() - at;
    const float left = std::hypot(d.x, d.y);
    if (left <= step) {
      at = route_.front();
      // Carries the unused part on to the next leg: a step of 10 with legs of 4 and 20 finishes
      // the first and goes 6 of the 20.
      step -= left;
      route_.erase(route_.begin());
    } else {
      at = at + d * (step / left);
      step = 0;
    }
  }
  child_->Transform().SetWorldPosition(at + origin);
  if (halo_) halo_->Transform().SetWorldPosition(at + origin);
  if (route_.empty()) Arrive();
}

void CharacterPatrolling::Arrive() {
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->OnGirlReachedTheBuilding();
  if (!halo_ || !Owner().GetScene()) return;
  Tweener& tweener = Owner().GetScene()->System<Tweener>();
  tweener.Cancel(*halo_);
  // The halo may be destroyed before the shrink ends, so the callback looks it up again through a
  // handle.
  ObjectHandle halo = halo_->Handle();
  tweener.Scale(*halo_, {0, 0}, 0.5f).SetEase(Ease::InOutBack).OnComplete([halo] {
    if (GameObject* object = halo.Get()) object->SetActive(false);
  });
}

}  // namespace kt
