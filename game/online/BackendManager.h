#pragma once
#include "engine/scene/SingleInstance.h"
#include "game/core/StatisticsPublisher.h"

namespace kt {

class PlayerData;

// The game's link to the online backend. This one is never signed in, so the player record
// publishes nothing; it still takes its place as the record's statistics publisher, so a
// signed-in manager only has to change its answers.
class BackendManager : public SingleInstance<BackendManager>, public StatisticsPublisher {
 public:
  bool IsLoggedIn() const override { return false; }
  void SetStats() override {}

 protected:
  // The game manager has loaded the record by the first frame.
  void OnFirstFrame() override;
  void OnInstanceDestroyed() override;

 private:
  PlayerData* record_ = nullptr;  // outlives the scene, so it is still there to detach from
};

}  // namespace kt
