/*
 * Chains the steps of the welcome by callbacks: a language button runs OpenStory, the pages call
 * OnPlayerStoryFinish, a valid name slides its panel away and opens the dressing, the dressing's
 * OnSaved leads to the curtains, and their OnOpened to Finish. Where the dressing or the curtains
 * are absent, the chain moves on to the next step, so it still reaches Finish, which releases the
 * clock stopped on the first frame. OnCreated wires the parts under this object; OnFirstFrame
 * reaches outside it, to the clock and the dressing.
 */
#include "game/story/FirstTimeScene.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/character/CharacterCustomizationManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/language/LanguageController.h"
#include "game/online/BackendManager.h"
#include "game/story/FirstTimeStory.h"
#include "game/story/GameIntroAnimation.h"
#include "game/story/StoryManager.h"
#include "server/DisplayName.h"

namespace kt {
namespace {

// Lets the steps below switch parts that the layout may lack without a test at each call.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const ComponentFields<FirstTimeScene>& FirstTimeScene::Fields() {
  static const auto fields = ComponentFields<FirstTimeScene>()
                                 .Field("dressing", &FirstTimeScene::dressingPath, TextValue{})
                                 .Field("currentName", &FirstTimeScene::currentName, TextValue{});
  return fields;
}

void FirstTimeScene::OnCreated() {
  const ScreenParts parts(Owner(), "FirstTimeScene");
  parts.Fill(setLanguage, "SetLanguage");
  parts.Fill(setLanguageCanvas, "SetLanguage");
  parts.Fill(story, "Story");
  parts.Fill(playerName, "PlayerName");
  parts.Fill(playerNamePanel, "PlayerName/Panel");
  parts.Fill(nameButton, "PlayerName/Panel/NameButton");
  parts.Fill(nameField_, "PlayerName/Panel/NameField");
  parts.Fill(hint_, "PlayerName/Panel/Hint");
  parts.Fill(backdrop_, "Backdrop");
  parts.Fill(curtains_, "Curtains");
  if (nameField_) {
    const ScreenParts field(nameField_->Owner(), "FirstTimeScene's NameField");
    field.Fill(nameField_->textLabel, "Text");
    field.Fill(nameField_->placeholder, "Placeholder");
  }
  // For a returning player the method ends before any button is wired, so no handler can start the
  // welcome.
  if (!playerData.FirstTimePlay()) {
    Owner().SetActive(false);
    return;
  }
  SetShown(setLanguage, true);
  if (setLanguageCanvas) setLanguageCanvas->alpha = 0;
  SetShown(story, false);
  SetShown(playerName, false);
  ShowHint(false);
  if (curtains_) curtains_->Owner().SetActive(false);
  if (story) {
    // This pointer is the pages' way back: FirstTimeStory calls OnPlayerStoryFinish through it
    // after its last page.
    if (auto* pages = story->GetComponent<FirstTimeStory>()) pages->firstTimeScene = this;
  }
  subscriptions_.push_back(parts.OnClick("SetLanguage/EnglishButton", [this] { OpenStory(false); }));
  subscriptions_.push_back(parts.OnClick("SetLanguage/ArabicButton", [this] { OpenStory(true); }));
  subscriptions_.push_back(parts.OnClick("PlayerName/Panel/NameButton", [this] { OnNameSet(); }));
  if (nameField_) {
    subscriptions_.push_back(nameField_->OnValueChanged.Subscribe(
        [this](const std::string& value) { OnInputTextNameChange(value); }));
    subscriptions_.push_back(nameField_->OnSubmit.Subscribe([this](const std::string&) {
      // Submitting from the field obeys the same gate as the button, so an empty name or one
      // already accepted does not get through.
      if (nameButton && nameButton->IsInteractable()) OnNameSet();
    }));
  }
  if (nameButton) nameButton->interactable = false;
}

void FirstTimeScene::OnFirstFrame() {
  // Tested here as well, because a clock stopped for a returning player would have no Finish to
  // start it again.
  if (!playerData.FirstTimePlay()) return;
  TimeManager::SetStopped(true);
  if (Scene* scene = GetScene()) {
    characterCustomization = scene->Find(dressingPath);
    auto* dressing = characterCustomization
                         ? characterCustomization->GetComponent<CharacterCustomizationManager>()
                         : nullptr;
    if (dressing) {
      subscriptions_.push_back(dressing->OnSaved.Subscribe([this] { OnCharacterSaved(); }));
    } else {
      Log::Warning("FirstTimeScene: no dressing screen at " + dressingPath +
                   "; the welcome ends after the name");
    }
  }
  if (!setLanguage) return;
  RectTransform& rest = setLanguage->Transform();
  // The authored place is stored before the panel is moved, as the target here and the starting
  // point of the exit in OpenStory. With a width of 1000 the panel starts 500 off along y at half
  // its height, waits 0.7 s and settles within the next second.
  initPosititon = rest.anchoredPosition;
  const float width = Owner().Transform().WorldBounds().w;
  rest.localScale = {1, 0.5f};
  rest.anchoredPosition = initPosititon + Vec2{0, width / 2};
  Tweener& tweens = GetScene()->System<Tweener>();
  if (setLanguageCanvas)
    tweens.Fade(*setLanguageCanvas, 1, 1).SetEase(Ease::OutSine).SetDelay(kLanguageDelay);
  tweens.Scale(*setLanguage, Axis::Y, 1, 1).SetEase(Ease::OutBack).SetDelay(kLanguageDelay);
  tweens.MoveAnchored(*setLanguage, initPosititon, 1).SetEase(Ease::OutBack).SetDelay(kLanguageDelay);
}

void FirstTimeScene::OpenStory(bool isAr) {
  // A second tap while the screen leaves would start the pages again.
  if (languageChosen_) return;
  languageChosen_ = true;
  if (setLanguage) {
    Tweener& tweens = GetScene()->System<Tweener>();
    // The entrance may still be running and would pull the panel back. The cancel has to come
    // before the new tweens, or it would remove them too.
    tweens.Cancel(*setLanguage);
    if (setLanguageCanvas) {
      setLanguageCanvas->interactable = false;
      tweens.Fade(*setLanguageCanvas, 0, 1).SetEase(Ease::OutSine);
    }
    tweens.Scale(*setLanguage, Axis::Y, 0, 1).SetEase(Ease::InBack);
    const float width = Owner().Transform().WorldBounds().w;
    tweens.MoveAnchored(*setLanguage, initPosititon - Vec2{0, width}, 2)
        .SetEase(Ease::InOutBack)
        .SetOvershoot(1);
  }
  if (LanguageController* language = LanguageController::Instance) {
    if (isAr) {
      language->ChangeToArabic();
    } else {
      language->ChangeToEnglish();
    }
    language->ApplyChange();
  } else {
    // With no controller to take the choice, it goes straight into the record, so the save below
    // still keeps it.
    playerData.isArabic = isAr;
  }
  // Kept for every later start, even when the welcome is left before its end.
  playerData.SaveData();
  SetShown(story, true);
  if (nameButton) nameButton->interactable = false;
}

void FirstTimeScene::OnPlayerStoryFinish() {
  SetShown(playerName, true);
  if (nameField_) nameField_->Focus();
}

void FirstTimeScene::OnInputTextNameChange(const std::string& value) {
  currentName = value;
  // Typing is tested only for emptiness; the full rules wait for OnNameSet. An edit also takes
  // away the hint left by a refused name.
  if (nameButton) nameButton->interactable = !value.empty();
  ShowHint(false);
}

void FirstTimeScene::ShowHint(bool shown) {
  SetShown(hint_, shown);
}

void FirstTimeScene::OnNameSet() {
  const auto name = server::DisplayName::Parse(currentName);
  if (!name) {
    Log::Info("FirstTimeScene: the name \"" + currentName +
              "\" breaks the rules for names; the child is asked again");
    ShowHint(true);
    if (nameField_) nameField_->Focus();
    return;
  }
  // The parsed text replaces what was typed, so the record, the backend and the listeners of
  // OnNameKept get the same form.
  currentName = name->Text();
  SetShown(setLanguage, false);
  playerData.SetPlayerName(currentName);
  // Off while the panel slides away: a second press or submit would run this method again and
  // start another slide.
  if (nameButton) nameButton->interactable = false;
  if (nameField_) nameField_->Unfocus();
  // Signed out, the name stays on the device; a name taken online is the backend's to report.
  if (BackendManager::Instance && BackendManager::Instance->IsLoggedIn()) {
    BackendManager::Instance->UpdateDisplayName(currentName, {}, {});
  }
  OnNameKept.Raise(currentName);
  // Without a panel there is no slide whose end could open the dressing, so the welcome ends here.
  if (!playerNamePanel) {
    Finish();
    return;
  }
  // The panel moves by the full height of this screen, 800 units for a height of 800, and the next
  // step waits for the end of the slide.
  const float height = Owner().Transform().WorldBounds().h;
  const Vec2 at = playerNamePanel->Transform().anchoredPosition;
  GetScene()
      ->System<Tweener>()
      .MoveAnchored(*playerNamePanel, at - Vec2{0, height}, 1)
      .SetEase(Ease::InOutSine)
      .OnComplete([this] {
        SetShown(backdrop_, false);
        SetShown(playerName, false);
        if (characterCustomization) {
          characterCustomization->SetActive(true);
        } else {
          // With no dressing screen nothing would raise OnSaved, so the step after it is called
          // directly.
          OnCharacterSaved();
        }
      });
}

void FirstTimeScene::OnCharacterSaved() {
  SetShown(backdrop_, false);
  if (!curtains_) {
    Finish();
    return;
  }
  curtains_->Owner().SetActive(true);
  // Subscribed before the animation starts, so even an opening that ends at once reaches Finish.
  subscriptions_.push_back(curtains_->OnOpened.Subscribe([this] { Finish(); }));
  curtains_->StartAnimation();
}

void FirstTimeScene::Finish() {
  // The counterpart of the stop in OnFirstFrame; without it the day would stay frozen after the
  // welcome.
  TimeManager::SetStopped(false);
  if (StoryManager::Instance) {
    StoryManager::Instance->InitStory();
  } else {
    Log::Warning("FirstTimeScene: no story manager; the story does not start");
    // No story is started on this path, so the record is updated and saved here.
    playerData.SetFirstTimePlay();
    playerData.SaveData();
  }
  Owner().SetActive(false);
}

}  // namespace kt
