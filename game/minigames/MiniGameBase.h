#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

// What every mini-game is to the launcher: prepared, then started, and one notification when it
// ends. A game builds whatever it needs below its own object, so that destroying that object
// leaves no object, tween, wait or subscription of it behind.
class MiniGameBase : public Component {
 public:
  enum class GameEndStat : std::int32_t {
    Cancelled = 0,
    Failed = 1,
    Success = 2,
  };

  Event<GameEndStat> OnGameFinished;

  // Builds or resets the game's state and screen; with the flag set it may take input at once.
  virtual void PrepareTheGame(bool isAutoStartAfterPrepareing) = 0;
  virtual void StartTheGame() = 0;

 protected:
  // The town is free again before the launcher hears of the end, so its handlers see it free.
  void FinishGame(GameEndStat gameEndStat);
};

}  // namespace kt
