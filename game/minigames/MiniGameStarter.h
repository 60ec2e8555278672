#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

// Sits on a building's panel whose building is a game: each opening sets the town's mode to
// gameType and asks the mini-game launcher for a fresh game; the game's end closes the panel,
// which frees the town. With a layout file named, that file's game is played in the mode instead
// of the mode's own (a mode may have more than one game).
class MiniGameStarter : public Component {
 public:
  MiniGameType gameType = MiniGameType::Garbage;
  std::string game;

  static const ComponentFields<MiniGameStarter>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  Subscription finished_;
};

}  // namespace kt
