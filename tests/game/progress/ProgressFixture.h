#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Color.h"
#include "engine/scene/Scene.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "tests/game/sound/SoundFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
class StarsManager;
class HudManager;
class HealthBar;
class Image;
}  // namespace kt

namespace kt::test {

// A record that notes the three bars each time it is saved.
class CountingRecord : public PlayerData {
 public:
  bool SaveData() override {
    saves.push_back({JoyBar(), CommunityEngagementBar(), FinancialAwarenessBar()});
    return PlayerData::SaveData();
  }
  std::vector<std::array<float, 3>> saves;
};

// A town scene cut down to what the stars, the HUD and the wellbeing bar need: the game manager
// over a record of the test's choosing (saved in a folder of the test's own), the sound
// controller over silent half-second effects, and the parts each component looks for, built in
// code. Frames are exact 1/60 s steps, as in the headless game.
class ProgressFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr Vec2 kSpawnPoint{200, 600};
  static constexpr Vec2 kCoinCounter{160, 80};

  ProgressFixture();
  ~ProgressFixture() override;

  // Record fields as a save file gives them, e.g. R"({"joyBar":2.5,"totalJoyBar":7})", over no
  // coins, no stars and day 1.
  void SetRecord(const std::string& saveText);
  // A new scene with the game manager (unless withoutGameManager) and the sound controller; the
  // previous scene ends first and saves the record.
  Scene& NewScene(bool withoutGameManager = false);
  // The star manager over three rows of five stars, a spawn point and a coin counter at
  // "HUD/CoinCounter".
  StarsManager& AddStars();
  // The HUD's parts as its header names them, with two street lights.
  HudManager& AddHud();
  // The wellbeing bar with its three icons, each given the colour the scene starts them with.
  HealthBar& AddHealthBar(Color sceneColour = {1, 1, 1, 1});
  void Frames(int count);
  void EndScene() { scene_.reset(); }

  // The star images of a row, 0 joy, 1 community, 2 financial.
  std::vector<Image*> Row(int row) const;
  std::vector<float> Fills(int row) const;
  // Effects sounding now: every effect lasts half a second.
  int Sounds() const { return audio_->Effects().SoundingCount(); }

  TempFolder folder_;
  Platform platform_;
  LogCapture log_;
  SoundFolder sounds_{{}};
  CountingRecord record_;
  ItemList items_;
  std::unique_ptr<Scene> scene_;
  AudioEngine* audio_ = nullptr;
  StarsManager* stars_ = nullptr;
};

}  // namespace kt::test
