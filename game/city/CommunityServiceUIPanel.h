#pragma once
#include "game/city/BuildingsBaseUIPanel.h"

namespace kt {

// The food bank's panel. Opening it puts the town in the community-service mode; ResetBuilding,
// when the food bank's game is left, frees the town and lets the day clock run on.
class CommunityServiceUIPanel : public BuildingsBaseUIPanel {
 public:
  void Open() override;
  void ResetBuilding();
};

}  // namespace kt
