#pragma once
#include <optional>
#include <string>

#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"

namespace kt {

// The data objects that outlive the game scene: the item catalogue and the one player record.
// Made once per run of the program; the scene's managers hold references to them.
class GameData {
 public:
  // Reads items.json and player_defaults.json from the content folder and points the record at
  // its file in the data folder (it does not read the save file: the game manager does, when the
  // scene starts). Returns the errors, each naming the file and the key; the game does not start
  // with any.
  std::optional<std::string> Load(const std::string& contentFolder);

  ItemList itemList;
  PlayerData playerData;
};

}  // namespace kt
