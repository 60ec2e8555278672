#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameMode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

// A town scene cut down to what the day cycle needs: the game manager over a record of the
// test's choosing (saved into a folder of the test's own) and, when asked, the day clock.
// The frame loop runs in exact 1/60 s frames, as the headless game does.
class DayCycleFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  DayCycleFixture();
  ~DayCycleFixture() override;

  // Record fields as a save file would give them, e.g. R"({"daysCount":3,"tutorialIndex":10})".
  void SetRecord(const std::string& saveText);
  // A new scene holding the game manager; the previous scene ends first (and saves the record).
  Scene& NewScene();
  // The day clock on an object of the current scene; a 120 s day unless the test says otherwise.
  TimeManager& AddClock(bool housesFinished = false);
  void EndScene() { scene_.reset(); }
  // The current scene's own answer to "is the town free?".
  MiniGameType& Mode() { return scene_->System<MiniGameMode>().gameType; }
  void Frames(int count);

  std::string SavePath() const { return folder_.File("PlayerData"); }

  TempFolder folder_;
  Platform platform_;
  LogCapture log_;
  PlayerData record_;
  ItemList items_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace kt::test
