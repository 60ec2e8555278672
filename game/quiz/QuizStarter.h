#pragma once
#include "game/minigames/MiniGameStarter.h"

namespace kt {

// Sits on the school's panel: each opening plays a fresh quiz, whose end closes the panel.
class QuizStarter : public MiniGameStarter {
 public:
  QuizStarter() { gameType = MiniGameType::Education; }
};

}  // namespace kt
