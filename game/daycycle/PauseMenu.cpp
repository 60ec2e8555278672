/*
 * Runs the pause menu from creation to hiding. OnCreated finds the parts by name and ties each
 * button's click to a method. OnShown remembers the mini-game mode, sets Panels and halts the day
 * clock; OnHidden gives them back. A language change goes out through the language controller and
 * comes back as its events, which lead to ShowLanguage. Starting again and quitting are passed to
 * the game manager.
 */
#include "game/daycycle/PauseMenu.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/language/LanguageController.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {
namespace {

// Below the object, in tree order.
void CollectNamed(const GameObject& object, const std::string& name, std::vector<GameObject*>& found) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    // A child is recorded before its own descendants, and the search goes on below a match, so
    // nested objects of the same name are found too.
    if (child.Name() == name) found.push_back(&child);
    CollectNamed(child, name, found);
  }
}

// The first match in tree order wins when several objects share the name; null when there is none.
GameObject* FindNamed(const GameObject& object, const std::string& name) {
  std::vector<GameObject*> found;
  CollectNamed(object, name, found);
  return found.empty() ? nullptr : found.front();
}

// An empty reference is skipped, so one missing part does not stop the others from being switched.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void PauseMenu::OnCreated() {
  // A button assigned before creation is kept; only an empty reference is searched for.
  if (!englishButton) englishButton = FindNamed(Owner(), kEnglishButton);
  if (!arabicButton) arabicButton = FindNamed(Owner(), kArabicButton);
  // The buttons are found by name anywhere below, as the texts are.
  const ScreenParts parts(Owner(), "PauseMenu");
  clicks_.push_back(parts.OnClick(englishButton.Get(), kEnglishButton, [this] { SwitchLanguage(false); }));
  clicks_.push_back(parts.OnClick(arabicButton.Get(), kArabicButton, [this] { SwitchLanguage(true); }));
  clicks_.push_back(parts.OnClick(FindNamed(Owner(), kResumeButton), kResumeButton, [this] { Resume(); }));
  clicks_.push_back(
      parts.OnClick(FindNamed(Owner(), kNewGameButton), kNewGameButton, [this] { AskNewGame(); }));
  clicks_.push_back(parts.OnClick(FindNamed(Owner(), kQuitButton), kQuitButton, [this] { Quit(); }));
  question_ = FindNamed(Owner(), kNewGameQuestion);
  if (!question_) Log::Warning("PauseMenu on " + Owner().Path() + ": no " + kNewGameQuestion);
  // Without the question object, the two answer buttons are looked for under the whole menu
  // instead.
  GameObject* asked = question_ ? question_.Get() : &Owner();
  clicks_.push_back(
      parts.OnClick(FindNamed(*asked, kStartAgainButton), kStartAgainButton, [this] { StartNewGame(); }));
  clicks_.push_back(
      parts.OnClick(FindNamed(*asked, kKeepPlayingButton), kKeepPlayingButton, [this] { KeepPlaying(); }));
  std::vector<GameObject*> found;
  CollectNamed(Owner(), kEnglishText, found);
  englishTexts_.assign(found.begin(), found.end());
  found.clear();
  CollectNamed(Owner(), kArabicText, found);
  arabicTexts_.assign(found.begin(), found.end());
}

void PauseMenu::OnShown() {
  // Hidden at every showing, so a question left open when the menu closed does not come back with
  // it.
  SetShown(question_, false);
  const PlayerData* record = GameManager::Instance ? GameManager::Instance->PlayerData : nullptr;
  LanguageController* language = LanguageController::Instance;
  // The player record decides first, then the language controller; with neither, the menu shows
  // English.
  ShowLanguage(record ? record->isArabic : language && language->IsArabic());
  if (language) {
    onEnglish_ = language->OnChangeToEnglish.Subscribe([this] { ShowLanguage(false); });
    onArabic_ = language->OnChangeToArabic.Subscribe([this] { ShowLanguage(true); });
  }
  // Read before Panels is set, or hiding the menu would restore Panels instead of the earlier
  // mode.
  modeBefore_ = MiniGameMode::Get(*this);
  MiniGameMode::Set(*this, MiniGameType::Panels);
  clock_.Take();
}

void PauseMenu::OnHidden() {
  // Not needed while hidden: OnShown reads the language afresh and subscribes again.
  onEnglish_.Reset();
  onArabic_.Reset();
  // A game or panel behind the menu keeps its mode; one set while the menu was up stays.
  if (MiniGameMode::Get(*this) == MiniGameType::Panels) MiniGameMode::Set(*this, modeBefore_);
  clock_.LetGo();
}

void PauseMenu::ShowLanguage(bool arabic) {
  SetShown(englishButton, arabic);
  SetShown(arabicButton, !arabic);
  for (const auto& text : englishTexts_) SetShown(text, !arabic);
  for (const auto& text : arabicTexts_) SetShown(text, arabic);
}

// The redraw is left to the controller's events subscribed in OnShown, so ShowLanguage is not
// called here.
void PauseMenu::SwitchLanguage(bool arabic) {
  LanguageController* language = LanguageController::Instance;
  if (!language) {
    Log::Warning("PauseMenu: no language controller; the language stays");
    return;
  }
  if (arabic) {
    language->ChangeToArabic();
  } else {
    language->ChangeToEnglish();
  }
  language->ApplyChange();
  // Kept at once: a game ended before the next save would come back in the other language.
  if (GameManager::Instance && !GameManager::Instance->PlayerData->SaveData())
    Log::Warning("PauseMenu: the language could not be saved");
}

void PauseMenu::Resume() {
  // Hiding the object is enough, since OnHidden gives back the mode and the clock.
  Owner().SetActive(false);
}

void PauseMenu::Toggle() {
  Owner().SetActive(!Owner().ActiveSelf());
}

void PauseMenu::AskNewGame() {
  SetShown(question_, true);
}

void PauseMenu::KeepPlaying() {
  SetShown(question_, false);
}

void PauseMenu::StartNewGame() {
  // Done before the check below, so the question closes even when no game manager can start a new
  // game.
  SetShown(question_, false);
  if (!GameManager::Instance) {
    Log::Warning("PauseMenu: no game manager; no new game starts");
    return;
  }
  GameManager::Instance->ResetGame();
}

void PauseMenu::Quit() {
  if (!GameManager::Instance) {
    Log::Warning("PauseMenu: no game manager to end the game");
    return;
  }
  GameManager::Instance->QuitGame();
}

}  // namespace kt
