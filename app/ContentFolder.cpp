/*
 * Gathers the candidate folders for one kind of game data and picks the first that applies. The
 * Current functions read the process's surroundings into a Places, and Find decides from that
 * alone, apart from checking which folders exist.
 */
#include "app/ContentFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileSystem.h"

namespace kt {
namespace {

ContentFolder::Places ProgramPlaces(const std::string& name) {
  ContentFolder::Places places;
  places.name = name;
  places.installed = std::string(KT_INSTALLED_DATA_DIR) + "/" + name;
  places.dataFromProgram = KT_DATA_FROM_PROGRAM;
  places.program = FileSystem::ProgramFolder();
  return places;
}

}  // namespace

ContentFolder::Places ContentFolder::Current(const std::string& given) {
  Places places = ProgramPlaces("content");
  places.given = given;
  // getenv gives null for an unset variable, which must not be assigned to a string.
  if (const char* env = std::getenv("KT_CONTENT_DIR")) places.environment = env;
  return places;
}

ContentFolder::Places ContentFolder::CurrentSound() {
  return ProgramPlaces("sound");
}

ContentFolder::Places ContentFolder::CurrentPictures() {
  return ProgramPlaces("pictures");
}

std::string ContentFolder::Find(const Places& places) {
  if (!places.given.empty()) return places.given;
  if (!places.environment.empty()) return places.environment;
  if (places.program) {
    const std::filesystem::path program(*places.program);
    std::string beside = (program / places.name).string();
    if (FileSystem::IsFolder(beside)) return beside;
    if (!places.dataFromProgram.empty()) {
      // Normalising folds the ".." steps: program /opt/bin with ../share and content gives
      // /opt/share/content.
      std::string installed = (program / places.dataFromProgram / places.name).lexically_normal().string();
      if (FileSystem::IsFolder(installed)) return installed;
    }
  }
  // The last place is named even when it is missing, so the loader's error says where it looked.
  return places.installed;
}

}  // namespace kt
