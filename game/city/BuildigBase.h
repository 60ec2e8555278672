#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "game/city/BuildingType.h"
#include "game/city/INavigationTarget.h"

namespace kt {

// A building on the town map. A tap on it, while its unlock flag in the record is on, records
// its type at the panel manager and sends the walker to its door; a tap on a locked building
// does nothing. Its picture follows the flag. Parts, found by name under its object:
//   (itself)   a Button and an Image
//   Door       where the walker stops, on the road in front of it
class BuildigBase : public Component, public INavigationTarget {
 public:
  static constexpr const char* kDoor = "Door";

  BuildingType _type = BuildingType::Family_House;
  // Its place in the record's UnlockedBuilding.
  int unlockIndex = 0;
  std::string picture;
  std::string lockedPicture;

  BuildingType Type() const { return _type; }
  bool IsUnlocked() const;
  // The door's position on the canvas.
  Vec2 DoorPosition() const;
  void OnTap();

  void SetAsNavigationTarget() override;
  void OnTargetReached() override;

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

 private:
  void ShowLook(bool unlocked);

  Subscription click_;
  int shownUnlocked_ = -1;
};

}  // namespace kt
