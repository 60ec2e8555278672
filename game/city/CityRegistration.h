#pragma once
#include "engine/fields/ComponentFields.h"
#include "game/city/BuildingsBaseUIPanel.h"

namespace kt {

struct Registrations;

// The settings of every panel ("DirectionAxis", "animationTime", "GetInTargetPoint",
// "GetOutTargetPoint", "inNeedForInventory", "secondPanel": a path from the panel's parent to the
// panel opened and closed with it), and of a building's panel ("_type" before them), for
// the panels other subsystems register.
const ComponentFields<BasePanel>& BasePanelFields();
const ComponentFields<BuildingsBaseUIPanel>& BuildingPanelFields();

// The town's buildings, the walking child, the building panels, the cars and the map's drag. Layout keys:
//   "building":            {"_type", "unlockIndex", "picture", "lockedPicture"}
//   "familyHouseBuilding", "marketBuilding", ... one key per building class of TypedBuilding.h
//                          (the type is the class's): the same fields
//   "characterPatrolling": {"speed", "minPlayerSpeed", "maxPlayerSpeed", "cellSize"}
// Story operations: MovePlayerToHome.
//   "buildingPanel":       {"_type", "DirectionAxis", "animationTime", "GetInTargetPoint",
//                           "GetOutTargetPoint", "inNeedForInventory", "secondPanel"}
//   "communityServiceUIPanel": those of "buildingPanel"
//   "uiPanelsManager":     {"captionEng", "captionArabic"}
//   "carPatrolling":       {"speed"}
//   "swipeController":     {"swipeSensitivity", "followInsetTopLeft", "followInsetBottomRight", "followRate",
//                           "maxFollowSpeed"}   the insets pairs [x, y]
//   "appearControl":       {"_go"}
//   "panelIntroAnimation_Small", "panelIntroAnimation_Multiply", "panelUpMovementAnimation",
//   "hoveringAnimation":   {}   (their parts are found by name)
//   "uiRotate":            {"speed"}
void RegisterCity(Registrations& registrations);

}  // namespace kt
