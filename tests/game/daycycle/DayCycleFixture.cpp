/*
 * Builds small scenes around one record and steps them frame by frame; NewScene must come before
 * AddClock and Frames, which use its scene.
 */
#include "tests/game/daycycle/DayCycleFixture.h"

#include "game/core/GameManager.h"
#include "game/minigames/MiniGameMode.h"

namespace kt::test {

DayCycleFixture::DayCycleFixture()
    : platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}) {
  Platform::SetCurrent(&platform_);
  record_.Activate();
}

DayCycleFixture::~DayCycleFixture() {
  // The scene goes first, while the platform and the record its GameManager was given still exist.
  scene_.reset();
  Platform::SetCurrent(nullptr);
}

void DayCycleFixture::SetRecord(const std::string& saveText) {
  ASSERT_TRUE(record_.ReadSaveText(saveText, "test"));
}

Scene& DayCycleFixture::NewScene() {
  // Assignment alone would build the new scene before destroying the old one.
  scene_.reset();
  scene_ = std::make_unique<Scene>();
  scene_->Root().AddChild("GameManager").AddComponent<GameManager>(record_, items_);
  return *scene_;
}

TimeManager& DayCycleFixture::AddClock(bool housesFinished) {
  auto& clock = scene_->Root().AddChild("TimeManager").AddComponent<TimeManager>();
  clock.isHousesFinished = housesFinished;
  return clock;
}

void DayCycleFixture::Frames(int count) {
  // Starts the scene once, so later calls continue it.
  if (!scene_->Started()) scene_->Start();
  for (int i = 0; i < count; ++i) scene_->Step(kFrame);
}

}  // namespace kt::test
