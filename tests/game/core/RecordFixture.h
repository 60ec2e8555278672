#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "game/core/PlayerData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

// A data folder of its own, installed as the platform's, with the device language chosen by the
// test, and the shipped content at hand.
class RecordFixture : public ::testing::Test {
 protected:
  RecordFixture();
  ~RecordFixture() override;

  void UseDeviceLanguage(const std::string& language);
  static std::string ContentFolder();
  static std::string ReadFile(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& text);
  // The authored values, then pointed at the fixture's folder (nothing is read from it).
  void LoadDefaults(PlayerData& record);
  std::string SavePath() const { return folder_.File("PlayerData"); }
  // Names in the data folder, sorted.
  std::vector<std::string> FolderEntries() const;

  TempFolder folder_;
  Platform platform_;
};

}  // namespace kt::test
