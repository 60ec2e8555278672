#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

class KidRoomUIPanelController;

// The room's game, played while its panel is open: it fills the panel's lists when prepared and
// ends once, handing its object to the launcher that destroys it. It gives no stars or coins.
class KidRoom : public MiniGameBase {
 public:
  // The scene's room panel, found when the game is prepared unless set before.
  KidRoomUIPanelController* panelController = nullptr;

  // The town's mode becomes Room, so that the launcher plays this game.
  static void DefineGameMode(const Component& from);

  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override {}
  void FillInventoryData();
  void FillShelfData();
  // A pending day end happens now; a second call does nothing.
  void FinishGame();
  bool Finished() const { return finished_; }

  static const ComponentFields<KidRoom>& Fields();
  std::unique_ptr<Component> Clone() const override;

 private:
  bool finished_ = false;
};

}  // namespace kt
