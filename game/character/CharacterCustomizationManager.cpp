/*
 * Runs the dressing screen from the choice of gender to the saved outfit. SetCharacter resets the
 * preview and the edited positions, then the full body tab is opened and filled with pooled
 * picture buttons. A tap comes back through OnPictureTapped, which turns the picture's name into a
 * position. Two states run side by side: Select changes what the figure shows, SetEditedIndex what
 * SaveCharcter will write, so a change of outfit needs both calls.
 */
#include "game/character/CharacterCustomizationManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/character/BodyPartController.h"
#include "game/character/CharacterSelector.h"
#include "game/character/CharactersAssets.h"
#include "game/core/EnumValue.h"
#include "game/core/PlayerData.h"

namespace kt {
namespace {

struct TabButton {
  const char* path;
  TypeOfTab tab;
};
constexpr TabButton kTabs[] = {{"CustomizePanel/Tabs/FullBody", TypeOfTab::FullBody},
                               {"CustomizePanel/Tabs/TopBody", TypeOfTab::TopBody},
                               {"CustomizePanel/Tabs/Hair", TypeOfTab::Hair},
                               {"CustomizePanel/Tabs/Pants", TypeOfTab::pants},
                               {"CustomizePanel/Tabs/Shoes", TypeOfTab::Shoes}};

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A tab may carry an icon per gender, children named Boy and Girl (the hair tab: a boy's hair,
// a girl's head cover).
void ShowTabIcons(const GameObject& screen, kt::GenderType gender) {
  for (const TabButton& tab : kTabs) {
    const GameObject* button = screen.Find(tab.path);
    if (!button) continue;
    if (GameObject* boy = button->Find("Boy")) boy->SetActive(gender == kt::GenderType::Boy);
    if (GameObject* girl = button->Find("Girl")) girl->SetActive(gender == kt::GenderType::Girl);
  }
}

// Where each part lies in the characters' common frame, so that a picture button shows the part
// itself, enlarged, and not the whole frame around it (the button clips the rest).
constexpr Vec2 kFrame{240, 480};
struct Focus {
  TypeOfTab part;
  kt::Rect area;
};
constexpr Focus kFocus[] = {{TypeOfTab::FullBody, {20, 20, 200, 300}},
                            {TypeOfTab::TopBody, {30, 160, 180, 180}},
                            {TypeOfTab::Hair, {20, 20, 200, 220}},
                            {TypeOfTab::pants, {50, 290, 140, 160}},
                            {TypeOfTab::Shoes, {60, 405, 120, 70}}};

// Scales and shifts the whole picture so that the part's area fits the button and sits at its
// centre. For a 100 by 150 button and FullBody, the scale is min(100/200, 150/300) = 0.5 and the
// picture becomes 120 by 240. The area's centre (120, 170) scales to (60, 85), so a shift of (-10,
// -10) brings it to the button's centre (50, 75).
void ShowPart(GameObject& picture, Vec2 button, TypeOfTab part) {
  const auto* focus =
      std::find_if(std::begin(kFocus), std::end(kFocus), [part](const Focus& f) { return f.part == part; });
  // Empty has no area, so its picture keeps the layout it had.
  if (focus == std::end(kFocus)) return;
  const kt::Rect& area = focus->area;
  const float scale = std::min(button.x / area.w, button.y / area.h);
  RectTransform& rect = picture.Transform();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = kFrame * scale;
  rect.anchoredPosition = button * 0.5f - Vec2{area.x + area.w / 2, area.y + area.h / 2} * scale;
}

}  // namespace

const ComponentFields<CharacterCustomizationManager>& CharacterCustomizationManager::Fields() {
  using M = CharacterCustomizationManager;
  static const auto fields =
      ComponentFields<M>()
          .Field("genderType", &M::genderType, EnumValue<kt::GenderType>{})
          .Field("currentTab", &M::currentTab, EnumValue<TypeOfTab>{})
          .Field("fullBodyIndex", &M::fullBodyIndex, IntValue{-1, 1000})
          .Field("bodyIndex", &M::bodyIndex, IntValue{-1, 1000})
          .Field("headIndex", &M::headIndex, IntValue{-1, 1000})
          .Field("handIndex", &M::handIndex, IntValue{-1, 1000})
          .Field("shoeIndex", &M::shoeIndex, IntValue{-1, 1000})
          .Field("currentPanelSavedindex", &M::currentPanelSavedindex, IntValue{-1, 1000});
  return fields;
}

void CharacterCustomizationManager::OnCreated() {
  const ScreenParts parts(Owner(), "CharacterCustomizationManager");
  parts.Fill(selectChPanel, kSelectPanel);
  parts.Fill(CustomizeChPanel, kCustomizePanel);
  parts.Fill(_button, kButtonTemplate);
  parts.Fill(content, kContent);
  if (GameObject* preview = parts.Find<GameObject>(kPreview)) figure_.Build(*preview, charactersAssets);
  if (_button) {
    // The template itself must not show on the screen; OpenTab switches on each button it spawns.
    _button->SetActive(false);
    buttonTemplate_ = ObjectTemplate::CopyOf(*_button);
  }
  genderType = kt::GenderType::Boy;
  currentTab = TypeOfTab::Empty;
  clicks_.push_back(
      parts.OnClick("SelectPanel/Boy", [this] { SetCharacter(charactersAssets.maleCharacter); }));
  clicks_.push_back(
      parts.OnClick("SelectPanel/Girl", [this] { SetCharacter(charactersAssets.femaleCharacter); }));
  for (const TabButton& tab : kTabs) {
    clicks_.push_back(parts.OnClick(tab.path, [this, part = tab.tab] { OpenTab(part); }));
  }
  clicks_.push_back(parts.OnClick("CustomizePanel/Save", [this] { SaveCharcter(); }));
  clicks_.push_back(parts.OnClick("CustomizePanel/Back", [this] { ChooseAgain(); }));
}

void CharacterCustomizationManager::OnShown() {
  ChooseAgain();
}

// Swaps the panels and nothing else: the edited outfit stays until SetCharacter resets it.
void CharacterCustomizationManager::ChooseAgain() {
  SetShown(selectChPanel, true);
  SetShown(CustomizeChPanel, false);
}

const CustomCharacter& CharacterCustomizationManager::Edited() const {
  return character ? *character : charactersAssets.maleCharacter;
}

// Keeps a pointer to the argument, which must therefore outlive the editing; the click handlers
// pass members of charactersAssets.
void CharacterCustomizationManager::SetCharacter(const CustomCharacter& customCharacter) {
  // OpenTab ignores a request for the tab already open, so without this reset the other gender's
  // buttons could stay in place.
  currentTab = TypeOfTab::Empty;
  character = &customCharacter;
  SetShown(selectChPanel, false);
  SetShown(CustomizeChPanel, true);
  figure_.ShowGender(customCharacter.genderType);
  ShowTabIcons(Owner(), customCharacter.genderType);
  // Starting from the first pictures gives a part a defined look and index even when no usable
  // position is stored for it.
  for (const TypeOfTab part : kCharacterParts) {
    Select(part, 0);
    SetEditedIndex(part, 0);
  }
  if (customCharacter.genderType == record_.GenderType()) {
    LoadCharacter();
  } else {
    OpenTab(TypeOfTab::FullBody);
  }
}

void CharacterCustomizationManager::LoadCharacter() {
  genderType = record_.GenderType();
  character = &charactersAssets.Of(genderType);
  figure_.ShowGender(genderType);
  for (const TypeOfTab part :
       {TypeOfTab::FullBody, TypeOfTab::Hair, TypeOfTab::TopBody, TypeOfTab::pants, TypeOfTab::Shoes}) {
    const int stored = CharacterFigure::StoredIndex(record_, part);
    // A position past the end changes nothing: with 5 pictures and a stored 7, Select refuses, and
    // after SetCharacter's reset both the preview and the edited index stay at 0.
    Select(part, stored);
    // What the preview shows is what a save keeps.
    if (stored >= 0 && stored < static_cast<int>(Edited().Pictures(part).size()))
      SetEditedIndex(part, stored);
  }
  currentTab = TypeOfTab::Empty;
  OpenTab(TypeOfTab::FullBody);
}

void CharacterCustomizationManager::OpenTab(TypeOfTab tab) {
  if (tab == currentTab) return;
  Scene* scene = GetScene();
  const CustomCharacter& edited = Edited();
  for (BodyPartController* button : bodyPartControllers) {
    if (scene) scene->System<ObjectPool>().Release(button->Owner());
  }
  // These lists refer to buttons that have gone back to the pool, so they are emptied before the
  // new tab fills them.
  bodyPartControllers.clear();
  selectedIcons.clear();
  const auto& pictures = edited.Pictures(tab);
  const bool storedHere = edited.genderType == record_.GenderType();
  const int stored = CharacterFigure::StoredIndex(record_, tab);
  for (size_t i = 0; i < pictures.size() && scene && content; ++i) {
    GameObject* made = scene->System<ObjectPool>().Spawn(buttonTemplate_, *content);
    if (!made) break;
    // Named by position, so that scripts and tests find each picture.
    made->SetName(std::to_string(i));
    made->SetActive(true);
    // A pooled button may still have the kPickedScale of an earlier tap.
    made->Transform().localScale = {1, 1};
    auto* button = made->GetComponent<BodyPartController>();
    if (!button || made->ChildCount() < 3) {
      Log::Warning("CharacterCustomizationManager on " + Owner().Path() +
                   ": the picture button needs a BodyPartController and three children");
      // The loop ends here instead of trying the next picture, because the other buttons would
      // come from the same template.
      scene->System<ObjectPool>().Release(*made);
      break;
    }
    button->customizationManager = this;
    GameObject* storedMark = made->Child(0);
    // Filled in step with bodyPartControllers, so that one index finds a button and its mark;
    // ClearSelectedIcons relies on this.
    selectedIcons.emplace_back(button->selectedIcon.Get());
    storedMark->SetActive(false);
    if (button->_image) button->_image->preserveAspect = true;
    // This hides the selection mark, so it has to come before the stored choice is marked below.
    button->SetDefaultData(pictures[i], tab);
    if (button->_image) ShowPart(button->_image->Owner(), made->Transform().Size(), tab);
    bodyPartControllers.push_back(button);
    if (storedHere && static_cast<int>(i) == stored) {
      storedMark->SetActive(true);
      if (button->selectedIcon) button->selectedIcon->SetActive(true);
      SetEditedIndex(tab, stored);
      currentPanelSavedindex = stored;
    }
  }
  currentTab = tab;
}

// Changes the preview alone. The public SelectFullBody, SelectHair and their siblings end here, so
// they do not alter what a save writes.
void CharacterCustomizationManager::Select(TypeOfTab part, int index) {
  figure_.Select(Edited().genderType, part, index);
}

// Changes the value to be saved and leaves the preview alone. Note the field names: hair is kept
// in headIndex, pants in handIndex and the top body in bodyIndex.
void CharacterCustomizationManager::SetEditedIndex(TypeOfTab part, int index) {
  switch (part) {
    case TypeOfTab::FullBody:
      fullBodyIndex = index;
      break;
    case TypeOfTab::TopBody:
      bodyIndex = index;
      break;
    case TypeOfTab::Hair:
      headIndex = index;
      break;
    case TypeOfTab::pants:
      handIndex = index;
      break;
    case TypeOfTab::Shoes:
      shoeIndex = index;
      break;
    case TypeOfTab::Empty:
      break;
  }
}

void CharacterCustomizationManager::ClearSelectedIcons() {
  for (size_t i = 0; i < selectedIcons.size(); ++i) {
    if (i < bodyPartControllers.size()) bodyPartControllers[i]->Owner().Transform().localScale = {1, 1};
    SetShown(selectedIcons[i], static_cast<int>(i) == currentPanelSavedindex);
  }
}

// Finds a picture's position by its name. In a list {a, b, c}, c gives 2, a name that is not there
// gives -1, and a name listed twice gives its first position. The -1 is a valid argument for
// Select, where it hides the part.
int CharacterCustomizationManager::ReturnIndex(const std::string& image, TypeOfTab typeOfPart) const {
  if (typeOfPart == TypeOfTab::Empty) return 0;
  const auto& pictures = Edited().Pictures(typeOfPart);
  const auto found = std::find(pictures.begin(), pictures.end(), image);
  return found == pictures.end() ? -1 : static_cast<int>(found - pictures.begin());
}

void CharacterCustomizationManager::OnPictureTapped(BodyPartController& button) {
  // Comes first because it sets the buttons back to normal size; called after the enlargement
  // below, it would undo it.
  ClearSelectedIcons();
  SetShown(button.selectedIcon, false);
  button.Owner().Transform().localScale = {kPickedScale, kPickedScale};
  const TypeOfTab part = button._targetBodyPart;
  if (part == TypeOfTab::Empty) return;
  const int index = ReturnIndex(button.Picture(), part);
  Select(part, index);
  SetEditedIndex(part, index);
}

void CharacterCustomizationManager::SaveGender() {
  genderType = Edited().genderType;
  record_.SetGenderType(genderType);
  Owner().SetActive(false);
}

// The order matters: the record must hold the gender and all five positions before SaveData writes
// it, and before OnCharacterChange is raised, because listeners such as CharacterSelector read
// their outfit from the record. A failed write is just logged; the listeners still get the new
// outfit from memory.
void CharacterCustomizationManager::SaveCharcter() {
  SaveGender();
  record_.SetFullBody(fullBodyIndex);
  record_.SetHair(headIndex);
  record_.SetPant(handIndex);
  record_.SetTopBody(bodyIndex);
  record_.SetShoes(shoeIndex);
  // Kept at once: nothing else saves the record before the town's next save.
  if (!record_.SaveData()) Log::Warning("The character's clothes could not be saved");
  if (Scene* scene = GetScene()) CharacterSelector::OnCharacterChange(*scene).Raise();
  OnSaved.Raise();
}

}  // namespace kt
