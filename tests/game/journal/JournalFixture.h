#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

// A data folder of its own installed as the platform's, the player record and the journal
// (which outlive the scene, as in the game), and a scene of 1920 x 1080.
class JournalFixture : public ::testing::Test {
 public:
  static std::string SourceFolder();
  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& text);

 protected:
  JournalFixture();
  ~JournalFixture() override;

  void Frames(int n);
  std::string JournalPath() const { return folder.File("ActivityData"); }

  LogCapture log;
  TempFolder folder;
  Platform platform;
  PlayerData record;
  ActivityData journal;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

}  // namespace kt::test
