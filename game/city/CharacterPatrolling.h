#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/city/WalkableArea.h"

namespace kt {

class GameObject;

// The walker of the player's character. A building tap hands it a door; it searches a route
// over the walkable ground and moves the character along its waypoints frame by frame, so the
// child never crosses a building, a tree or the pond. At the last waypoint it tells the panel
// manager, once. It stands still, keeping its route, while the day clock is stopped. Parts,
// found by name under its object:
//   Walkable   its children's rectangles are the ground that may be walked
//   Halo       the ring shown under the character while it walks
//   Child      the character (dressed by its own CharacterSelector)
//   Home       where the character starts a day (optional)
// Positions are kept relative to its own object, so a drag of the map moves the route along.
class CharacterPatrolling : public SingleInstance<CharacterPatrolling> {
 public:
  static constexpr const char* kWalkable = "Walkable";
  static constexpr const char* kHalo = "Halo";
  static constexpr const char* kChild = "Child";
  static constexpr const char* kHome = "Home";

  // Reference pixels a second; SetPlayerSpeed sets it between the two limits.
  float speed = 400;
  float minPlayerSpeed = 300;
  float maxPlayerSpeed = 600;
  float cellSize = 20;

  // Starts (or redirects) a walk to a point on the canvas.
  void OnBuildingClick(Vec2 target);
  // progress 0 walks at minPlayerSpeed, 1 (or more) at maxPlayerSpeed.
  void SetPlayerSpeed(float progress);
  // Puts the character at Home, its walk forgotten.
  void MovePlayerToHome();
  bool Walking() const { return !route_.empty(); }
  // Counts the walks started and the returns home, so a follower can tell a new move from the
  // one it saw.
  int MoveNumber() const { return moves_; }
  const GameObject* Character() const { return child_.Get(); }
  const std::vector<Vec2>& Route() const { return route_; }
  const WalkableArea& Area() const { return area_; }

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  Vec2 Origin() const;
  void BuildArea();
  void Arrive();

  Ref<GameObject> child_;
  Ref<GameObject> halo_;
  WalkableArea area_;
  std::vector<Vec2> route_;  // relative to Origin()
  int moves_ = 0;
};

}  // namespace kt
