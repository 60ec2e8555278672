#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/daycycle/DayClockHold.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class GameObject;

// The pause menu. While shown it stands in front of the town (the mode is Panels) and the day
// clock is halted; hiding it gives back the mode and the clock as the game left them.
//
// It offers the language not in force: the English button while the game is in Arabic, the
// Arabic button while it is in English, and it follows a switch made while it is open. Texts
// that exist in both languages come as pairs of objects named "English" and "Arabic"; the one
// of the language in force is shown.
//
// A new game throws the whole game away, so it asks first: the question's "keep playing" answer
// sits where the new-game button was, and a child's second tap by chance keeps the game.
//
// Parts found by name anywhere under its object when it is created:
//   EnglishButton, ArabicButton  objects with a Button: switch the language
//   ResumeButton                 an object with a Button: hides the menu
//   NewGameButton                an object with a Button: asks whether to start a new game
//   NewGameQuestion              the question, hidden until asked
//   StartAgainButton             under the question, a Button: starts the new game
//   KeepPlayingButton            under the question, a Button: hides the question
//   QuitButton                   an object with a Button: ends the program
//   English, Arabic              the text pairs (any number)
class PauseMenu : public Component {
 public:
  static constexpr const char* kEnglishButton = "EnglishButton";
  static constexpr const char* kArabicButton = "ArabicButton";
  static constexpr const char* kResumeButton = "ResumeButton";
  static constexpr const char* kNewGameButton = "NewGameButton";
  static constexpr const char* kNewGameQuestion = "NewGameQuestion";
  static constexpr const char* kStartAgainButton = "StartAgainButton";
  static constexpr const char* kKeepPlayingButton = "KeepPlayingButton";
  static constexpr const char* kQuitButton = "QuitButton";
  static constexpr const char* kEnglishText = "English";
  static constexpr const char* kArabicText = "Arabic";

  PauseMenu() = default;

  Ref<GameObject> englishButton;
  Ref<GameObject> arabicButton;

  // Through the language controller, which every language-following part listens to.
  void SwitchLanguage(bool arabic);
  // Hides the menu's object.
  void Resume();
  // Shows the menu when hidden, hides it when shown (the Escape key).
  void Toggle();
  void AskNewGame();
  void KeepPlaying();
  // Through the game manager: the record's reset values, then the town built again.
  void StartNewGame();
  void Quit();

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void ShowLanguage(bool arabic);

  Ref<GameObject> question_;
  std::vector<Ref<GameObject>> englishTexts_;
  std::vector<Ref<GameObject>> arabicTexts_;
  std::vector<Subscription> clicks_;
  Subscription onEnglish_;
  Subscription onArabic_;
  MiniGameType modeBefore_ = MiniGameType::Empty;
  DayClockHold clock_;
};

}  // namespace kt
