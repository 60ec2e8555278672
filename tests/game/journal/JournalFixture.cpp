/*
 * Installs a platform over a temporary folder for as long as a journal test runs, steps its scene
 * in fixed steps, and reads and writes files byte for byte.
 */
#include "tests/game/journal/JournalFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kt::test {

JournalFixture::JournalFixture()
    : platform(PlatformOverrides{.dataFolder = folder.Path(), .language = "en"}) {
  Platform::SetCurrent(&platform);
}

JournalFixture::~JournalFixture() {
  // Reset by hand because members are destroyed only after this body, when the platform is no
  // longer the current one.
  scene.reset();
  Platform::SetCurrent(nullptr);
}

void JournalFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) scene->Step(Scene::kFixedStep);
}

std::string JournalFixture::SourceFolder() {
  const char* root = std::getenv("KT_SOURCE_DIR");
  return root ? root : ".";
}

std::string JournalFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void JournalFixture::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace kt::test
