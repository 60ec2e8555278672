/*
 * Connects the town's components to the names and settings that layouts use. Each table of fields
 * ties a layout key to a member or to a getter and setter, along with the kind of value and its
 * limits. RegisterCity then pairs each component class with its layout key and, where it has
 * settings, its table. Tables are built from smaller ones with Include, so a shared setting is
 * written once. The key strings are a contract with the layout data: renaming one here breaks the
 * layouts that use it.
 */
#include "game/city/CityRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/city/AppearControl.h"
#include "game/city/BuildigBase.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/city/CarPatrolling.h"
#include "game/city/CharacterPatrolling.h"
#include "game/city/CommunityServiceUIPanel.h"
#include "game/city/HoveringAnimation.h"
#include "game/city/PanelIntroAnimation_Multiply.h"
#include "game/city/PanelIntroAnimation_Small.h"
#include "game/city/PanelUpMovementAnimation.h"
#include "game/city/SwipeController.h"
#include "game/city/TypedBuilding.h"
#include "game/city/UIPanelsManager.h"
#include "game/city/UIRotate.h"
#include "game/core/EnumValue.h"
#include "game/core/InstanceOperations.h"
#include "game/core/Registrations.h"

namespace kt {
namespace {

// The settings shared by both kinds of building table. "_type" is left out because the two treat
// it differently.
const ComponentFields<BuildigBase>& BuildingLookFields() {
  // A function-local static is built on the first call and lives to the end of the program, so the
  // returned reference stays valid. The other tables here work the same way. The index limits do
  // not depend on the record's length, which IsUnlocked checks for itself.
  static const auto fields = ComponentFields<BuildigBase>()
                                 .Field("unlockIndex", &BuildigBase::unlockIndex, IntValue{0, 63})
                                 .Field("picture", &BuildigBase::picture, TextValue{"picture"})
                                 .Field("lockedPicture", &BuildigBase::lockedPicture, TextValue{"picture"});
  return fields;
}

// For the general building, whose type comes from the layout and is written straight into the
// member.
const ComponentFields<BuildigBase>& BuildingFields() {
  static const auto fields = ComponentFields<BuildigBase>()
                                 .Field("_type", &BuildigBase::_type, EnumValue<BuildingType>{})
                                 .Include(BuildingLookFields());
  return fields;
}

// A building of its own class shows its type; a layout's "_type" for it changes nothing.
const ComponentFields<BuildigBase>& TypedBuildingFields() {
  // The setter is deliberately empty: "_type" stays a known key that can be read back, while the
  // class keeps the type it has. A plain Field would let a layout overwrite it.
  static const auto fields = ComponentFields<BuildigBase>()
                                 .Property(
                                     "_type", [](const BuildigBase& b) { return b._type; },
                                     [](BuildigBase&, BuildingType) {}, EnumValue<BuildingType>{})
                                 .Include(BuildingLookFields());
  return fields;
}

// The walker reads cellSize only when it builds its area on the first frame, so a later change has
// no effect. The two limits count only when SetPlayerSpeed is called, which then replaces speed.
const ComponentFields<CharacterPatrolling>& WalkerFields() {
  // The speeds start at 1, not 0, because a walker with no speed would keep its route and never
  // arrive.
  static const auto fields =
      ComponentFields<CharacterPatrolling>()
          .Field("speed", &CharacterPatrolling::speed, FloatValue{1, 5000})
          .Field("minPlayerSpeed", &CharacterPatrolling::minPlayerSpeed, FloatValue{1, 5000})
          .Field("maxPlayerSpeed", &CharacterPatrolling::maxPlayerSpeed, FloatValue{1, 5000})
          .Field("cellSize", &CharacterPatrolling::cellSize, FloatValue{4, 200});
  return fields;
}

const ComponentFields<CarPatrolling>& CarFields() {
  // Unlike the walker's, this speed may be 0, which gives a car that does not advance along its
  // leg.
  static const auto fields =
      ComponentFields<CarPatrolling>().Field("speed", &CarPatrolling::speed, FloatValue{0, 2000});
  return fields;
}

// The three single numbers cannot go below 0; the two insets are x and y pairs with no limits
// given.
const ComponentFields<SwipeController>& SwipeFields() {
  static const auto fields =
      ComponentFields<SwipeController>()
          .Field("swipeSensitivity", &SwipeController::swipeSensitivity, FloatValue{0, 10000})
          .Field("followInsetTopLeft", &SwipeController::followInsetTopLeft, PairValue{})
          .Field("followInsetBottomRight", &SwipeController::followInsetBottomRight, PairValue{})
          .Field("followRate", &SwipeController::followRate, FloatValue{0, 1000})
          .Field("maxFollowSpeed", &SwipeController::maxFollowSpeed, FloatValue{0, 100000});
  return fields;
}

// The path is used once, on the component's first frame, so it has to be set by then.
const ComponentFields<AppearControl>& AppearFields() {
  static const auto fields = ComponentFields<AppearControl>().Field("_go", &AppearControl::_go, TextValue{});
  return fields;
}

// The range is the same on both sides of 0, so a layout may give a negative speed.
const ComponentFields<UIRotate>& RotateFields() {
  static const auto fields =
      ComponentFields<UIRotate>().Field("speed", &UIRotate::speed, FloatValue{-3600, 3600});
  return fields;
}

const ComponentFields<UIPanelsManager>& ManagerFields() {
  static const auto fields = ComponentFields<UIPanelsManager>()
                                 .Field("captionEng", &UIPanelsManager::captionEng, TextValue{})
                                 .Field("captionArabic", &UIPanelsManager::captionArabic, TextValue{});
  return fields;
}

}  // namespace

// Stands outside the unnamed namespace, as does BuildingPanelFields, because the header offers
// both to other subsystems.
const ComponentFields<BasePanel>& BasePanelFields() {
  using P = BasePanel;
  // The slide settings sit in a nested struct, which a pointer to a member of BasePanel cannot
  // reach, so each has a getter and a setter. The axis is stored as a number, 0 for X and 1 for Y.
  // BasePanel::OnCreated already reads the axis and the hidden point, so both must be set before
  // it runs. The "secondPanel" key fills the path, not the pointer; SecondPanel() turns one into
  // the other on first use.
  static const auto fields =
      ComponentFields<P>()
          .Property(
              "DirectionAxis",
              [](const P& p) { return p._animationSettings.DirectionAxis == Axis::X ? 0 : 1; },
              [](P& p, int axis) { p._animationSettings.DirectionAxis = axis == 0 ? Axis::X : Axis::Y; },
              IntValue{0, 1})
          .Property(
              "animationTime", [](const P& p) { return p._animationSettings.animationTime; },
              [](P& p, float v) { p._animationSettings.animationTime = v; }, FloatValue{0, 10})
          .Property(
              "GetInTargetPoint", [](const P& p) { return p._animationSettings.GetInTargetPoint; },
              [](P& p, float v) { p._animationSettings.GetInTargetPoint = v; }, FloatValue{})
          .Property(
              "GetOutTargetPoint", [](const P& p) { return p._animationSettings.GetOutTargetPoint; },
              [](P& p, float v) { p._animationSettings.GetOutTargetPoint = v; }, FloatValue{})
          .Field("inNeedForInventory", &P::inNeedForInventory, BoolValue{})
          .Field("secondPanel", &P::secondPanelPath, TextValue{});
  return fields;
}

// Adds the building type to the settings of every panel, so a new panel setting belongs in
// BasePanelFields and appears here by itself.
const ComponentFields<BuildingsBaseUIPanel>& BuildingPanelFields() {
  static const auto fields = ComponentFields<BuildingsBaseUIPanel>()
                                 .Field("_type", &BuildingsBaseUIPanel::_type, EnumValue<BuildingType>{})
                                 .Include(BasePanelFields());
  return fields;
}

// Adds the town's component classes to the layout registry and one method to the story operations.
// It creates no components itself.
void RegisterCity(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<BuildigBase>("building", BuildingFields());
  // From here to the orphans' shelter each class takes the table that ignores "_type". A new
  // building class needs a line here before a layout can use it.
  components.Register<CityHall_Building>("cityHallBuilding", TypedBuildingFields());
  components.Register<CommunityService_Building>("communityServiceBuilding", TypedBuildingFields());
  components.Register<Education_Building>("educationBuilding", TypedBuildingFields());
  components.Register<FamilyHouse_Building>("familyHouseBuilding", TypedBuildingFields());
  components.Register<GarbageCollecting_Building>("garbageCollectingBuilding", TypedBuildingFields());
  components.Register<GiftShop_Building>("giftShopBuilding", TypedBuildingFields());
  components.Register<JuiceShop_Building>("juiceShopBuilding", TypedBuildingFields());
  components.Register<KidRoom_Building>("kidRoomBuilding", TypedBuildingFields());
  components.Register<Market_Building>("marketBuilding", TypedBuildingFields());
  components.Register<OrphansShelter_Building>("orphansShelterBuilding", TypedBuildingFields());
  components.Register<CharacterPatrolling>("characterPatrolling", WalkerFields());
  components.Register<BuildingsBaseUIPanel>("buildingPanel", BuildingPanelFields());
  // Shares the general panel's table, so its "_type" does come from the layout, unlike that of the
  // building classes above.
  components.Register<CommunityServiceUIPanel>("communityServiceUIPanel", BuildingPanelFields());
  components.Register<UIPanelsManager>("uiPanelsManager", ManagerFields());
  components.Register<CarPatrolling>("carPatrolling", CarFields());
  // Registered without a table, so this component takes no settings from a layout; the same goes
  // for the other animations without one.
  components.Register<PanelIntroAnimation_Small>("panelIntroAnimation_Small");
  components.Register<PanelIntroAnimation_Multiply>("panelIntroAnimation_Multiply");
  components.Register<PanelUpMovementAnimation>("panelUpMovementAnimation");
  components.Register<HoveringAnimation>("hoveringAnimation");
  components.Register<UIRotate>("uiRotate", RotateFields());
  components.Register<SwipeController>("swipeController", SwipeFields());
  components.Register<AppearControl>("appearControl", AppearFields());
  InstanceOperations<CharacterPatrolling> walker(registrations.operations, "walker");
  // The string is the name by which the operation is called, separate from the method's own, so
  // renaming the method needs no change to data that uses it.
  walker.Register("MovePlayerToHome", &CharacterPatrolling::MovePlayerToHome);
}

}  // namespace kt
