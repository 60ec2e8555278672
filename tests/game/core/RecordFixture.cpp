/*
 * Gives a test its own temporary data folder behind the current platform, with helpers for raw
 * files and for the authored record values.
 */
#include "tests/game/core/RecordFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kt::test {

RecordFixture::RecordFixture() {
  UseDeviceLanguage("en");
}

// Runs before the members are destroyed, so the current platform is not left pointing at a dead
// platform_.
RecordFixture::~RecordFixture() {
  Platform::SetCurrent(nullptr);
}

void RecordFixture::UseDeviceLanguage(const std::string& language) {
  platform_ = Platform(PlatformOverrides{.dataFolder = folder_.Path(), .language = language});
  Platform::SetCurrent(&platform_);
}

std::string RecordFixture::ContentFolder() {
  const char* root = std::getenv("KT_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string RecordFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void RecordFixture::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void RecordFixture::LoadDefaults(PlayerData& record) {
  const auto error = record.LoadAuthoredValues(ContentFolder() + "/player_defaults.json");
  // A failure returns from this helper only, before Activate runs.
  ASSERT_FALSE(error) << *error;
  record.Activate();
}

std::vector<std::string> RecordFixture::FolderEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kt::test
