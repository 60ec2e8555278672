#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"

namespace kt {

// The object of the game scene through which every other part reaches the player record and the
// item catalogue. Its creation loads the record, so it must come before every other creation
// step that reads the record; the end of the scene saves it.
class GameManager : public Component {
 public:
  static inline GameManager* Instance = nullptr;

  GameManager(kt::PlayerData& playerData, kt::ItemList& itemList)
      : PlayerData(&playerData), ItemList(&itemList) {}

  // Not owned: the record and the catalogue outlive the scene.
  kt::PlayerData* const PlayerData;
  kt::ItemList* const ItemList;

  // Set by whatever runs the scene: start the game scene again from the beginning, and end the
  // program. Both are asked for from inside a frame, so they must act once the frame is over.
  std::function<void()> reloadScene;
  std::function<void()> quitApplication;

  // A new game: the record returns to its reset values and the scene starts again.
  void ResetGame();
  void QuitGame();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void TakeDeviceLanguage();
};

}  // namespace kt
