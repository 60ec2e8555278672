#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/minigames/ITimedGame.h"

namespace kt {

class GameObject;
class GarbageCollecting;
class Timer;

// The recycling game's first step: pieces of garbage pop up at random places, one every 0.52 to
// 0.75 s, until the step's count-down (a Timer aimed at this object) is over. Parts, found below
// the game's object:
//   Templates/PopUp             inactive pieces, each with a GarbageTypeController; the first
//                               one's position is the middle of the area they pop up in
//   MainGameWindow/SpawnArea    where they pop up
//   MainGameWindow/Step1Timer   a Timer: the step's time
class GarbageSpawner : public Component, public ITimedGame {
 public:
  static constexpr const char* kTemplates = "Templates/PopUp";
  static constexpr const char* kSpawnArea = "MainGameWindow/SpawnArea";
  static constexpr const char* kStepTimer = "MainGameWindow/Step1Timer";
  static constexpr float kMinStep = 0.52f;
  static constexpr float kMaxStep = 0.75f;

  explicit GarbageSpawner(std::uint32_t seed = 0) : random_(seed) {}

  // Seconds of the step.
  float endOfGame = 20;
  // Only the first this-many templates pop up, as the player's progress allows; 0 (no level
  // reached yet) means all of them, and any other number is kept within 1 and their count.
  int targetGarbageLengthBasedOnProgression = 0;

  bool GameStarted() const { return gameStarted_; }
  bool GameEnded() const { return gameEnded_; }

  // Back to the start of the step: running at once when start is set.
  void ResetGame(bool start);
  // One piece of a template drawn among those progress allows.
  void Spawn();
  // The step's time is up: no more pieces, and the game goes on to sorting.
  void TimeIsUp() override;
  int SpawnableCount() const;

  static const ComponentFields<GarbageSpawner>& Fields();

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

 private:
  float Between(float low, float high);

  GarbageCollecting* game_ = nullptr;
  std::vector<Ref<GameObject>> garbageObjects_;
  Ref<GameObject> parentSpawn_;
  Ref<Timer> stepTimer_;
  Vec2 initAnchorPosition_;
  std::mt19937 random_;
  float sinceSpawn_ = 0;
  float timeStep_ = 0;
  bool gameStarted_ = false;
  bool gameEnded_ = false;
};

}  // namespace kt
