/*
 * Turns a tap on an unlocked building into a panel request and a walk to its door, and keeps its
 * picture in step with the unlock flag. The flag is read afresh from the player's record for each
 * tap and each frame, so nothing has to announce an unlock. Reaching the building through
 * INavigationTarget asks for the same panel by type.
 */
#include "game/city/BuildigBase.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/CharacterPatrolling.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"

namespace kt {

void BuildigBase::OnCreated() {
  click_ = ScreenParts(Owner(), "BuildigBase").OnClick(&Owner(), Owner().Name(), [this] { OnTap(); });
}

bool BuildigBase::IsUnlocked() const {
  if (!GameManager::Instance) return false;
  const std::vector<bool>& flags = GameManager::Instance->PlayerData->UnlockedBuilding;
  // An index outside the list counts as locked: with 5 flags, 0 to 4 are read and 5 gives false.
  return unlockIndex >= 0 && static_cast<size_t>(unlockIndex) < flags.size() && flags[unlockIndex];
}

Vec2 BuildigBase::DoorPosition() const {
  const GameObject* door = Owner().Find(kDoor);
  // A building without a Door child sends the walker to its own position.
  return (door ? door->Transform() : Owner().Transform()).WorldPosition();
}

void BuildigBase::OnTap() {
  if (!IsUnlocked()) return;
  // The type goes to the manager before the walk starts, because the walker's arrival call does
  // not say which building it reached.
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->OpenPanel(_type);
  SetAsNavigationTarget();
}

void BuildigBase::SetAsNavigationTarget() {
  if (CharacterPatrolling::Instance) CharacterPatrolling::Instance->OnBuildingClick(DoorPosition());
}

void BuildigBase::OnTargetReached() {
  Log::Info("Reached the building " + std::string(EnumName(_type)));
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->OpenPanel(_type);
}

void BuildigBase::OnUpdate(float /*dt*/) {
  ShowLook(IsUnlocked());
}

void BuildigBase::ShowLook(bool unlocked) {
  // The member starts at -1, which matches neither 0 nor 1, so the first call gets past this test;
  // later calls stop here until the flag changes.
  if (shownUnlocked_ == static_cast<int>(unlocked)) return;
  shownUnlocked_ = unlocked;
  if (Image* image = Owner().GetComponent<Image>()) image->picture = unlocked ? picture : lockedPicture;
}

}  // namespace kt
