/*
 * Loads the catalogue, then the player defaults, and stops at the first error, so the record is
 * activated only after both succeed.
 */
#include "game/core/GameData.h"

#include "engine/platform/FileSystem.h"

namespace kt {

std::optional<std::string> GameData::Load(const std::string& contentFolder) {
  if (auto error = itemList.Load(FileSystem::Join(contentFolder, "items.json"))) return error;
  if (auto error = playerData.LoadAuthoredValues(FileSystem::Join(contentFolder, "player_defaults.json"))) {
    return error;
  }
  playerData.Activate();
  return std::nullopt;
}

}  // namespace kt
