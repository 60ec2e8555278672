#pragma once
#include "engine/scene/Component.h"
#include "game/character/CharacterFigure.h"

namespace kt {

class CharactersAssets;
class PlayerData;

// A full figure of the player's character in the story's screens. It builds its figure under its
// object when created and takes the stored outfit each time its object is shown; it does not
// follow a save while it stays shown. A stored position outside a part's list leaves that part
// as it was, with a warning.
class StoryCharacterInitializer : public Component {
 public:
  StoryCharacterInitializer(const CharactersAssets& assets, const PlayerData& record)
      : assets_(assets), record_(record) {}

  void SelectFullBody(int index) { Select(TypeOfTab::FullBody, index); }
  void SelectHair(int index) { Select(TypeOfTab::Hair, index); }
  void SelectTopBody(int index) { Select(TypeOfTab::TopBody, index); }
  void SelectPants(int index) { Select(TypeOfTab::pants, index); }
  void SelectShoes(int index) { Select(TypeOfTab::Shoes, index); }
  const CharacterFigure& Figure() const { return figure_; }

 protected:
  void OnCreated() override { figure_.Build(Owner(), assets_); }
  void OnShown() override;

 private:
  void Select(TypeOfTab part, int index);

  const CharactersAssets& assets_;
  const PlayerData& record_;
  CharacterFigure figure_;
};

}  // namespace kt
