/*
 * Runs a timed stream of pop-up pieces by copying templates found below the game's object.
 * ResetGame arms the state and the count-down, OnUpdate then paces the calls to Spawn, and
 * TimeIsUp stops them, clears the area and hands control to the game. The flags gameStarted_ and
 * gameEnded_ gate this path, so updates do nothing before a start or after the end.
 */
#include "game/minigames/recycling/GarbageSpawner.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenParts.h"
#include "game/minigames/Timer.h"
#include "game/minigames/recycling/GarbageCollecting.h"

namespace kt {
namespace {

// Reference-canvas size: the pop-up area spans most of the screen around its middle.
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;

}  // namespace

const ComponentFields<GarbageSpawner>& GarbageSpawner::Fields() {
  using S = GarbageSpawner;
  static const auto fields = ComponentFields<S>()
                                 .Field("endOfGame", &S::endOfGame, FloatValue{1, 600})
                                 .Field("targetGarbageLengthBasedOnProgression",
                                        &S::targetGarbageLengthBasedOnProgression, IntValue{0, 1000});
  return fields;
}

void GarbageSpawner::OnCreated() {
  game_ = Owner().GetComponentInParent<GarbageCollecting>();
  if (!game_) {
    Log::Warning("The garbage spawner " + Owner().Path() + " is in no recycling game");
    return;
  }
  const ScreenParts parts(game_->Owner(), "GarbageSpawner");
  if (const GameObject* templates = parts.Find<GameObject>(kTemplates)) {
    for (size_t i = 0; i < templates->ChildCount(); ++i) garbageObjects_.emplace_back(templates->Child(i));
  }
  parts.Fill(parentSpawn_, kSpawnArea);
  parts.Fill(stepTimer_, kStepTimer);
  if (!garbageObjects_.empty()) initAnchorPosition_ = garbageObjects_[0]->Transform().anchoredPosition;
  if (stepTimer_) stepTimer_->targetMiniGame = &Owner();
}

// With 8 templates a target of 3 gives 3, a target of 12 gives 8 and a target of 0 gives 8.
int GarbageSpawner::SpawnableCount() const {
  const int count = static_cast<int>(garbageObjects_.size());
  if (count == 0) return 0;
  const int target = targetGarbageLengthBasedOnProgression;
  return target <= 0 ? count : std::clamp(target, 1, count);
}

void GarbageSpawner::ResetGame(bool start) {
  gameEnded_ = false;
  gameStarted_ = start;
  sinceSpawn_ = 0;
  // A zero step makes the first update after a start spawn at once; random steps apply from the
  // second piece on.
  timeStep_ = 0;
  if (!stepTimer_) return;
  stepTimer_->endTime = endOfGame;
  stepTimer_->ResetTimer();
  stepTimer_->timerSpeed = 1;
  stepTimer_->Owner().SetActive(start);
}

void GarbageSpawner::OnUpdate(float dt) {
  if (!gameStarted_ || gameEnded_) return;
  sinceSpawn_ += dt;
  if (sinceSpawn_ < timeStep_) return;
  Spawn();
  // Time beyond the step is dropped, not carried over, so one long frame yields a single piece
  // instead of a burst.
  sinceSpawn_ = 0;
  timeStep_ = Between(kMinStep, kMaxStep);
}

void GarbageSpawner::Spawn() {
  const int count = SpawnableCount();
  if (count == 0 || !parentSpawn_) return;
  // Both ends of this distribution are included, hence count - 1.
  std::uniform_int_distribution<int> pick(0, count - 1);
  GameObject* original = garbageObjects_[static_cast<size_t>(pick(random_))].Get();
  if (!original) return;
  GameObject& piece = ObjectCopier::CopyInto(*original, *parentSpawn_);
  // Gives x from -768 to 768 and y from -324 to 270 around the first template's position,
  // whichever template was drawn.
  const Vec2 offset{Between(-0.4f * kWidth, 0.4f * kWidth), Between(-0.3f * kHeight, 0.25f * kHeight)};
  piece.Transform().anchoredPosition = initAnchorPosition_ + offset;
  piece.SetActive(true);
}

void GarbageSpawner::TimeIsUp() {
  if (gameEnded_) return;
  // Set before anything else happens, so a repeated call cannot report the end to the game twice.
  gameEnded_ = true;
  if (stepTimer_) stepTimer_->Owner().SetActive(false);
  if (parentSpawn_) {
    for (size_t i = 0; i < parentSpawn_->ChildCount(); ++i) parentSpawn_->Child(i)->Destroy();
  }
  if (game_) game_->CollectingOver();
}

float GarbageSpawner::Between(float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random_);
}

}  // namespace kt
