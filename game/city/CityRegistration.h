#pragma once

namespace kt {

struct Registrations;

// The town's buildings, the walking child and the building panels. Layout keys:
//   "building":            {"_type", "unlockIndex", "picture", "lockedPicture"}
//   "characterPatrolling": {"speed", "cellSize", "boyPicture", "girlPicture"}
//   "buildingPanel":       {"_type", "DirectionAxis", "animationTime", "GetInTargetPoint",
//                           "GetOutTargetPoint", "inNeedForInventory"}
//   "uiPanelsManager":     {"captionEng", "captionArabic"}
void RegisterCity(Registrations& registrations);

}  // namespace kt
