#pragma once

namespace kt {

struct Registrations;

// The town's buildings, the walking child, the building panels, the cars and the map's drag. Layout keys:
//   "building":            {"_type", "unlockIndex", "picture", "lockedPicture"}
//   "characterPatrolling": {"speed", "minPlayerSpeed", "maxPlayerSpeed", "cellSize"}
// Story operations: MovePlayerToHome.
//   "buildingPanel":       {"_type", "DirectionAxis", "animationTime", "GetInTargetPoint",
//                           "GetOutTargetPoint", "inNeedForInventory"}
//   "uiPanelsManager":     {"captionEng", "captionArabic"}
//   "carPatrolling":       {"speed"}
//   "swipeController":     {"swipeSensitivity"}
//   "appearControl":       {"_go"}
void RegisterCity(Registrations& registrations);

}  // namespace kt
