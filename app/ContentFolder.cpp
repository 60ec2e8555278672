#include "app/ContentFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace kt {

ContentFolder::Places ContentFolder::Current(const std::string& given) {
  Places places;
  places.given = given;
  places.installed = KT_INSTALLED_CONTENT_DIR;
  if (const char* env = std::getenv("KT_CONTENT_DIR")) places.environment = env;
  if (char* path = SDL_GetBasePath()) {
    places.program = path;
    SDL_free(path);
  }
  return places;
}

std::string ContentFolder::Find(const Places& places) {
  if (!places.given.empty()) return places.given;
  if (!places.environment.empty()) return places.environment;
  if (!places.program.empty()) {
    const std::filesystem::path beside = std::filesystem::path(places.program) / "content";
    std::error_code ignored;
    if (std::filesystem::is_directory(beside, ignored)) return beside.string();
  }
  // The last place is named even when it is missing, so the loader's error says where it looked.
  return places.installed;
}

}  // namespace kt
