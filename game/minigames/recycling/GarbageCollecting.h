#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/ICountdownGame.h"
#include "game/minigames/IGarbageCollecting.h"
#include "game/minigames/ITimedGame.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/recycling/GarbageType.h"

namespace kt {

class GameObject;
class GarbageSpawner;
class Label;
class MiniGameEndPanel;
class Timer;

// The recycling booth's game. The start screen's button starts a count-down, then step 1: tap
// the pieces of garbage that pop up (GarbageSpawner); each tapped piece drops its copy into the
// basket. Step 2: drag every copy into the bin of its kind before the step's Timer runs out (a
// wrong bin makes it run faster). Sorting the last piece wins community stars by how many there
// were; running out of time, or collecting nothing, loses. Either way the play is written to the
// journal, the day clock may roll over and the story moves on; the end window's button leaves.
// Parts, found below its object:
//   SelectGameWindow, SelectGameWindow/Start   the start screen and its Button
//   Countdown                                  a TimerToStartGame
//   MainGameWindow                             the play area
//   MainGameWindow/Instruction/English|Arabic  Labels: the step's instruction
//   MainGameWindow/Bins                        the five bins (shown for step 2)
//   MainGameWindow/Basket                      where collected copies wait (step 2)
//   MainGameWindow/Spawner                     the GarbageSpawner
//   MainGameWindow/Step2Timer                  a Timer: the sorting step's time
//   EndPanel                                   a MiniGameEndPanel
//   Back                                       a Button: leaves the game
class GarbageCollecting : public MiniGameBase,
                          public IGarbageCollecting,
                          public ITimedGame,
                          public ICountdownGame {
 public:
  static constexpr const char* kSelect = "SelectGameWindow";
  static constexpr const char* kStart = "SelectGameWindow/Start";
  static constexpr const char* kCountdown = "Countdown";
  static constexpr const char* kMain = "MainGameWindow";
  static constexpr const char* kEnglish = "MainGameWindow/Instruction/English";
  static constexpr const char* kArabic = "MainGameWindow/Instruction/Arabic";
  static constexpr const char* kBins = "MainGameWindow/Bins";
  static constexpr const char* kBasket = "MainGameWindow/Basket";
  static constexpr const char* kSpawner = "MainGameWindow/Spawner";
  static constexpr const char* kStep2Timer = "MainGameWindow/Step2Timer";
  static constexpr const char* kEnd = "EndPanel";
  static constexpr const char* kBack = "Back";

  // The amount the journal's star line shows.
  float starsReward = 1;

  int totalGarbage = 0;
  int totalBascketsFilled = 0;
  float totalStarsRewardCurrently = 0;
  // Pieces collected of each kind, by GarbageType.
  std::array<int, 5> collectedOfKind{};

  // Raised once a play is over, won or lost, before the end window's button is pressed.
  Event<bool> OnPlayFinished;

  void DefineGameMode();
  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override {}
  // The start screen's button: the count-down, then step 1.
  void ShowCountdown();
  void StartAfterCountdown() override;
  // A tapped piece: its copy (the object at prefab, below the game) waits in the basket.
  void Collect(GarbageType type, const std::string& prefab);
  // Step 1 is over: sorting starts, or the play is lost when nothing was collected.
  void CollectingOver();
  void FilledBaskectsIncreament() override;
  // The sorting step's time is up.
  void TimeIsUp() override { ForceFinish(); }
  // Ends the play; only the first call of a play counts.
  void ForceFinish();
  void ExitGame();

  const std::vector<Ref<GameObject>>& GarbageCollected() const { return garbageCollected_; }

  static const ComponentFields<GarbageCollecting>& Fields();

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void Instruct(const char* english, const char* arabic);
  void AddRewards(float reward);
  void FinishPlay();
  void ClearCollected();

  Ref<GameObject> select_;
  Ref<GameObject> countdown_;
  Ref<GameObject> main_;
  Ref<Label> english_;
  Ref<Label> arabic_;
  Ref<GameObject> bins_;
  Ref<GameObject> basket_;
  Ref<GarbageSpawner> spawner_;
  Ref<Timer> step2Timer_;
  Ref<MiniGameEndPanel> end_;
  std::vector<Ref<GameObject>> garbageCollected_;
  std::vector<Subscription> subscriptions_;
  bool finished_ = false;
};

}  // namespace kt
