#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/character/CharacterFigure.h"

namespace kt {

class CharactersAssets;
class PlayerData;
class Scene;

// A figure of the player's character that follows every save of the customisation screen (the
// child walking in the town). It builds its figure under its object when created, shows the
// stored character at its first frame and again on each OnCharacterChange; a stored position
// outside a part's list shows that part's first picture, with a warning.
class CharacterSelector : public Component {
 public:
  CharacterSelector(const CharactersAssets& assets, const PlayerData& record)
      : assets_(assets), record_(record) {}

  // The scene's signal, raised by the customisation screen after a save.
  static Event<>& OnCharacterChange(Scene& scene);

  void SelectCharacterType();
  const CharacterFigure& Figure() const { return figure_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override { changed_.Reset(); }

 private:
  const CharactersAssets& assets_;
  const PlayerData& record_;
  CharacterFigure figure_;
  Subscription changed_;
};

}  // namespace kt
