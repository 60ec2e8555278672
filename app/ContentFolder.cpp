#include "app/ContentFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace kt {

std::string ContentFolder::Find(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("KT_CONTENT_DIR"); env && *env) return env;
  std::filesystem::path base = std::filesystem::current_path();
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  for (std::filesystem::path at = base; !at.empty(); at = at.parent_path()) {
    std::error_code ignored;
    if (std::filesystem::is_directory(at / "content" / "art", ignored)) return (at / "content").string();
    if (at == at.parent_path()) break;
  }
  return "content";
}

}  // namespace kt
