#pragma once
#include "game/city/BuildigBase.h"

namespace kt {

// A building whose type is fixed by its class: each building of the town has its own, under the
// name the rest of the game knows it by.
template <BuildingType kType>
class TypedBuilding : public BuildigBase {
 public:
  TypedBuilding() { _type = kType; }
};

using CityHall_Building = TypedBuilding<BuildingType::City_Hall>;
using CommunityService_Building = TypedBuilding<BuildingType::Community_Service>;
using Education_Building = TypedBuilding<BuildingType::Education>;
using FamilyHouse_Building = TypedBuilding<BuildingType::Family_House>;
using GarbageCollecting_Building = TypedBuilding<BuildingType::RecycleBooth>;  // the recycling booth
using GiftShop_Building = TypedBuilding<BuildingType::Gift_Shop>;
using JuiceShop_Building = TypedBuilding<BuildingType::JuiceShop>;
using KidRoom_Building = TypedBuilding<BuildingType::KidRoom>;
using Market_Building = TypedBuilding<BuildingType::Market>;
using OrphansShelter_Building = TypedBuilding<BuildingType::Orphans_Shelter>;

}  // namespace kt
