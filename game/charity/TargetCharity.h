#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace kt {

class GameObject;
class PlayerData;

// The charity's decorations on the town map: the trees, light posts and water coolers that
// reached targets have added, shown from the record's counts whenever the map is shown, and the
// flight of a new one from the charity panel's picture to its place. A kind whose every slot is
// taken stays fully shown. Parts, found by name under its object:
//   Trees, LightPosts, WaterCoolers   the slots of each kind, its children in the order they grow;
//                                     a light post's light is its child "Light"
// The flying pictures are the children Tree, LightPost and WaterCooler of the object at
// flightsPath, looked up from its ancestors (a layer over the panels, so a flight is seen).
class TargetCharity : public SingleInstance<TargetCharity> {
 public:
  static constexpr const char* kTrees = "Trees";
  static constexpr const char* kLightPosts = "LightPosts";
  static constexpr const char* kLight = "Light";
  static constexpr const char* kWaterCoolers = "WaterCoolers";
  static constexpr float kGrowSeconds = 0.5f;
  static constexpr float kGrowScale = 1.15f;
  static constexpr float kFlightSeconds = 1.5f;
  static constexpr float kCountDelay = 2;

  std::string flightsPath;
  // Where a flight starts: the charity panel's target picture (the panel sets it when shown).
  Ref<GameObject> donationImage;
  Ref<GameObject> treeAnimation;
  Ref<GameObject> lightpostAnimation;
  Ref<GameObject> waterCoolerAniamtion;
  std::vector<Ref<GameObject>> trees;
  std::vector<Ref<GameObject>> lightPosts;
  std::vector<Ref<GameObject>> lightPosts_Lights;
  std::vector<Ref<GameObject>> waterCoolers;
  int currentOpenTrees = 0;
  int currentOpenLightPost = 0;
  int currentWaterCooler = 0;

  // A target was just reached (the record has already counted it): its kind's next piece flies
  // into its slot.
  void ViewTargetsOnCompeletion();
  // Keeps each kind's count within its slots.
  void CheckForOverDone();

 protected:
  void OnInstanceCreated() override;
  void OnShown() override;

 private:
  void ShowDecorations();
  void Animation(GameObject& image, const std::vector<Ref<GameObject>>& elements, int k);
  GameObject* FlightLayer() const;

  PlayerData* record_ = nullptr;
};

}  // namespace kt
