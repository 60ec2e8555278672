#pragma once
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class Button;
class CanvasGroup;
class CharacterCustomizationManager;
class FirstTimeStory;
class GameIntroAnimation;
class GameObject;
class InputField;
class LanguageController;
class PlayerData;

// The welcome of a new player, shown while the record's firstTimePlay is true: the choice of
// language, the five illustrated pages, the name, the dressing, then the curtains open on the
// town and the story starts (StoryManager::InitStory). A later run hides it at once. The
// language chosen is saved at once, so a welcome left before its end starts again in it. The
// day clock stands still until the curtains have opened.
//
// A name is kept only when it follows the backend's rules for display names; otherwise the
// friendly prompt of the child's language (Hint) is shown and the name screen stays. A kept name
// goes to the backend too while signed in.
//
// Parts, found by name under its object when it is created:
//   Backdrop                          behind the language, the pages and the name
//   SetLanguage                       with a CanvasGroup; Buttons EnglishButton, ArabicButton
//   Story                             the pages (FirstTimeStory)
//   PlayerName/Panel                  NameField (InputField), NameButton (Button), Hint
//   Curtains                          the town's opening (GameIntroAnimation)
// and, from the scene's root, the dressing screen (characterCustomization, "Town/Dressing").
class FirstTimeScene : public Component {
 public:
  static constexpr float kLanguageDelay = 0.7f;

  explicit FirstTimeScene(PlayerData& record) : playerData(record) {}

  Ref<GameObject> setLanguage;
  Ref<CanvasGroup> setLanguageCanvas;
  PlayerData& playerData;
  Ref<GameObject> story;
  Ref<GameObject> playerName;
  Ref<GameObject> playerNamePanel;
  Ref<Button> nameButton;
  Ref<GameObject> characterCustomization;
  std::string currentName;
  Vec2 initPosititon;
  std::string dressingPath = "Town/Dressing";

  // The name as kept, once confirmed: where the sign-in of the online game hooks in.
  Event<const std::string&> OnNameKept;

  void OpenStory(bool isAr);
  void OnInputTextNameChange(const std::string& value);
  void OnNameSet();
  void OnPlayerStoryFinish();
  // The dressing saved: the curtains open, then the story begins.
  void OnCharacterSaved();

  static const ComponentFields<FirstTimeScene>& Fields();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Finish();
  void ShowHint(bool shown);

  Ref<InputField> nameField_;
  Ref<GameObject> hint_;
  Ref<GameObject> backdrop_;
  Ref<GameIntroAnimation> curtains_;
  bool languageChosen_ = false;
  std::vector<Subscription> subscriptions_;
};

}  // namespace kt
