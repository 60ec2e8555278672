#include "app/ContentFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace kt {
namespace {

ContentFolder::Places ProgramPlaces(const std::string& name) {
  ContentFolder::Places places;
  places.name = name;
  places.installed = std::string(KT_INSTALLED_DATA_DIR) + "/" + name;
  places.dataFromProgram = KT_DATA_FROM_PROGRAM;
  if (char* path = SDL_GetBasePath()) {
    places.program = path;
    SDL_free(path);
  }
  return places;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace

ContentFolder::Places ContentFolder::Current(const std::string& given) {
  Places places = ProgramPlaces("content");
  places.given = given;
  if (const char* env = std::getenv("KT_CONTENT_DIR")) places.environment = env;
  return places;
}

ContentFolder::Places ContentFolder::CurrentSound() {
  return ProgramPlaces("sound");
}

std::string ContentFolder::Find(const Places& places) {
  if (!places.given.empty()) return places.given;
  if (!places.environment.empty()) return places.environment;
#ifdef __ANDROID__
  return places.name;  // a folder among the package's assets, read through SDL's file streams
#endif
  if (!places.program.empty()) {
    const std::filesystem::path program(places.program);
    const std::filesystem::path beside = program / places.name;
    if (IsFolder(beside)) return beside.string();
    if (!places.dataFromProgram.empty()) {
      const std::filesystem::path installed =
          (program / places.dataFromProgram / places.name).lexically_normal();
      if (IsFolder(installed)) return installed.string();
    }
  }
  // The last place is named even when it is missing, so the loader's error says where it looked.
  return places.installed;
}

}  // namespace kt
