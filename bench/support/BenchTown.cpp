/*
 * Builds the whole town on a headless sound engine and a temporary data folder, then steps it at
 * 60 frames a second. The platform is made current before data is loaded and the scene built, and
 * one step runs before the doors are measured. The destructor ends the scene before it deletes the
 * folder.
 */
#include "bench/support/BenchTown.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/city/BuildigBase.h"
#include "game/city/CharacterPatrolling.h"
#include "game/daycycle/TimeManager.h"
#include "game/town/TownBuilder.h"

namespace kt {
namespace {

constexpr int kLegFrames = 90;  // the child turns back well before it reaches either door

}  // namespace

BenchTown::BenchTown() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-bench-XXXXXX").string();
  folder_ = mkdtemp(pattern.data()) ? pattern : ".";
  PlatformOverrides overrides;
  overrides.dataFolder = folder_;
  overrides.language = "en";
  overrides.offline = true;
  platform_ = std::make_unique<Platform>(overrides);
  Platform::SetCurrent(platform_.get());
  Log::SetMinimumLevel(LogLevel::Warning);
  if (auto errors = data_.Load(KT_CONTENT_DIR)) Log::Error(*errors);
  scene_ = std::make_unique<Scene>();
  scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  scene_->System<InputSystem>();
  TownBuilder(data_, journal_, {KT_CONTENT_DIR, 1, false, ""}).Build(*scene_);
  scene_->Step(1.0f / 60);
  // Let days roll over as in play, so the measured frames are not a waiting day.
  if (TimeManager::Instance) TimeManager::Instance->FinishedHouses();
  // Starting below zero lets even a lone building, at distance 0 from itself, set both doors; on a
  // tie the first pair stays.
  float farthest = -1;
  for (const BuildigBase* a : scene_->FindComponents<BuildigBase>()) {
    for (const BuildigBase* b : scene_->FindComponents<BuildigBase>()) {
      if (const float d = (a->DoorPosition() - b->DoorPosition()).Length(); d > farthest) {
        farthest = d;
        from_ = a->DoorPosition();
        to_ = b->DoorPosition();
      }
    }
  }
}

BenchTown::~BenchTown() {
  scene_.reset();  // its end saves the record into the folder
  Platform::SetCurrent(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void BenchTown::Walk() {
  // The counter has already moved on when the door is chosen: the first call gives 1 / 90 = 0, so
  // to_, and the 91st gives 91 / 90 = 1, so from_.
  if (walked_++ % kLegFrames == 0 && CharacterPatrolling::Instance)
    CharacterPatrolling::Instance->OnBuildingClick((walked_ / kLegFrames) % 2 ? from_ : to_);
  scene_->Step(1.0f / 60);
}

}  // namespace kt
