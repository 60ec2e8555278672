#pragma once
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/character/CharacterFigure.h"
#include "game/character/TypeOfTab.h"
#include "game/core/GenderType.h"

namespace kt {

class BodyPartController;
class CharactersAssets;
struct CustomCharacter;
class GameObject;
class PlayerData;

// The dressing screen: the choice of boy or girl, then a live preview and five tabs (full body,
// top body, hair, pants, shoes), each listing its pictures as buttons. A tap on a picture
// dresses the preview; the save button writes the gender and the five positions into the record
// (saved to its file at once), closes the screen and raises the scene's
// OnCharacterChange. Each time the screen is shown it starts at the choice of boy or girl.
//
// The record's positions belong to the gender stored with them: while the other gender is
// being dressed no button is marked as the stored choice, so what is saved is what is shown.
//
// Parts, found by name under its object when it is created:
//   CustomizePanel/Preview      the figure, built here from the characters' pictures
//   SelectPanel                 the choice of boy or girl, with Buttons Boy and Girl
//   CustomizePanel              the tabs: Tabs/<FullBody|TopBody|Hair|Pants|Shoes> Buttons,
//                               Content (where the picture buttons go, named 0, 1, ... by
//                               position), Save and Back Buttons
//   ButtonTemplate              a picture button (BodyPartController), copied for each picture
class CharacterCustomizationManager : public Component {
 public:
  static constexpr const char* kPreview = "CustomizePanel/Preview";
  static constexpr const char* kSelectPanel = "SelectPanel";
  static constexpr const char* kCustomizePanel = "CustomizePanel";
  static constexpr const char* kContent = "CustomizePanel/Content";
  static constexpr const char* kButtonTemplate = "ButtonTemplate";
  static constexpr float kPickedScale = 1.5f;

  CharacterCustomizationManager(const CharactersAssets& assets, PlayerData& record)
      : charactersAssets(assets), record_(record) {}

  const CharactersAssets& charactersAssets;
  const CustomCharacter* character = nullptr;
  Ref<GameObject> selectChPanel;
  Ref<GameObject> CustomizeChPanel;
  Ref<GameObject> _button;
  Ref<GameObject> content;
  std::vector<BodyPartController*> bodyPartControllers;
  std::vector<Ref<GameObject>> selectedIcons;
  int fullBodyIndex = 0;
  int bodyIndex = 0;
  int headIndex = 0;
  int handIndex = 0;
  int shoeIndex = 0;
  int currentPanelSavedindex = 0;
  kt::GenderType genderType = kt::GenderType::Boy;
  TypeOfTab currentTab = TypeOfTab::Empty;
  // After a save, once the screen has closed.
  Event<> OnSaved;

  void SetCharacter(const CustomCharacter& customCharacter);
  void LoadCharacter();
  void InitializeFullBodies() { OpenTab(TypeOfTab::FullBody); }
  void InitializeTopBodies() { OpenTab(TypeOfTab::TopBody); }
  void InitializeHair() { OpenTab(TypeOfTab::Hair); }
  void InitializePants() { OpenTab(TypeOfTab::pants); }
  void InitializeShoes() { OpenTab(TypeOfTab::Shoes); }
  void SelectFullBody(int index) { Select(TypeOfTab::FullBody, index); }
  void SelectTopBody(int index) { Select(TypeOfTab::TopBody, index); }
  void SelectHair(int index) { Select(TypeOfTab::Hair, index); }
  void SelectPants(int index) { Select(TypeOfTab::pants, index); }
  void SelectShoes(int index) { Select(TypeOfTab::Shoes, index); }
  void ClearSelectedIcons();
  int ReturnIndex(const std::string& image, TypeOfTab typeOfPart) const;
  void SaveGender();
  void SaveCharcter();
  // The picture button's tap.
  void OnPictureTapped(BodyPartController& button);
  // Back from the tabs to the choice of boy or girl.
  void ChooseAgain();

  const CharacterFigure& Preview() const { return figure_; }
  static const ComponentFields<CharacterCustomizationManager>& Fields();

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void OpenTab(TypeOfTab tab);
  void Select(TypeOfTab part, int index);
  void SetEditedIndex(TypeOfTab part, int index);
  const CustomCharacter& Edited() const;

  PlayerData& record_;
  CharacterFigure figure_;
  ObjectTemplate buttonTemplate_;
  std::vector<Subscription> clicks_;
};

}  // namespace kt
