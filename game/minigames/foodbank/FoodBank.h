#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/ICountdownGame.h"
#include "game/minigames/IFoodBank.h"
#include "game/minigames/ITimedGame.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/foodbank/FoodData.h"

namespace kt {

class FoodElement;
class GameObject;
class Label;
class Timer;

// The food bank shelves: boxes filled one after another against the clock. Each box gets a fresh
// shelf of maxNumberInRow foods, each of its own kind, and three wanted cards asking for 1 to 3
// pieces of a shelf food. A food dragged into the box is replaced on the shelf at once. The done
// button checks the box: right when it holds as many pieces as the cards ask for together. All
// boxes right wins the preset's community stars and moves the story on; a wrong box, or the time
// running out, moves the tutorial on without the story block and pays nothing.
// Parts, found below its object:
//   SelectionPanel                 the preset buttons (FoodPresetInitializer)
//   Countdown                      a TimerToStartGame
//   GamePanel                      the play area, which holds the game's Timer
//   GamePanel/Timer                a Timer
//   GamePanel/Shelf                the foods; GamePanel/Targets the cards; GamePanel/Box the box
//   GamePanel/Box/Done             a Button: Submit
//   GamePanel/BoxNumber, BoxesCount, Placed   Labels
//   BoxResult                      one box's verdict: WellDone, BetterNextTime, TooFew, TooMany,
//                                  Awesome; Labels Collected, Required; Button Continue
//   FinalWin, FinalLose            the game's end: Labels Correct, Target; Button Leave;
//                                  FinalWin/Reward/English|Arabic Labels
//   Templates/Food                 the food template (FoodElement, UIDragAndDropElementFood),
//                                  copied as it stands when the pool has no food to give back
//   Templates/Pictures             an Image per shelf slot: slot i shows child i's picture
//   Back                           a Button: leaves the game
class FoodBank : public MiniGameBase, public IFoodBank, public ITimedGame, public ICountdownGame {
 public:
  static constexpr const char* kSelection = "SelectionPanel";
  static constexpr const char* kCountdown = "Countdown";
  static constexpr const char* kGame = "GamePanel";
  static constexpr const char* kTimer = "GamePanel/Timer";
  static constexpr const char* kShelf = "GamePanel/Shelf";
  static constexpr const char* kTargets = "GamePanel/Targets";
  static constexpr const char* kBox = "GamePanel/Box";
  static constexpr const char* kDone = "GamePanel/Box/Done";
  static constexpr const char* kBoxNumber = "GamePanel/BoxNumber";
  static constexpr const char* kBoxesCount = "GamePanel/BoxesCount";
  static constexpr const char* kPlaced = "GamePanel/Placed";
  static constexpr const char* kResult = "BoxResult";
  static constexpr const char* kContinue = "BoxResult/Continue";
  static constexpr const char* kFinalWin = "FinalWin";
  static constexpr const char* kFinalLose = "FinalLose";
  static constexpr const char* kFoodTemplate = "Templates/Food";
  static constexpr const char* kPictures = "Templates/Pictures";
  static constexpr const char* kBack = "Back";

  explicit FoodBank(std::uint32_t seed = 0) : random_(seed) {}

  // Foods on the shelf: at least three (three become cards), at most one per picture.
  int maxNumberInRow = 5;

  int correctCollectedBoxes = 0;
  int trackingCounter = 0;
  int targetReqiured = 0;
  int targetBoxes = 0;
  int rounds = 0;
  float reward = 0;
  std::array<int, 3> _counters{};

  const std::vector<Ref<FoodElement>>& Shelf() const { return spawned_; }
  const std::vector<Ref<FoodElement>>& Cards() const { return targets_; }

  void DefineGameMode();
  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override {}
  // A preset button: the game with its boxes, stars and seconds, after the count-down.
  void StartGame(int noOfBoxes, float starsReward, float time);
  void PassMetaPresets(int noOfBoxes, float starsReward);
  void EntryPoint();
  void StartAfterCountdown() override { StartNextRound(false); }
  void StartNextRound(bool finalRound);
  void Submit();
  void TimeIsUp() override { StartNextRound(true); }
  void ExitGameWindow();

  void AddToCollectedElements(IFoodElement& element) override;
  void TrackCounter() override;
  void CheckForAllCorrect(const FoodData& data);
  void ControlCounters(const FoodData& data, int counter);
  // An object the game made, destroyed when the game finishes.
  void Created(GameObject& object);
  // A food of the template as the last child of parent, ready to drag into the box; null when
  // there is no template. Foods come from the scene's pool: a cleared box gives its own back.
  FoodElement* SpawnFood(GameObject& parent);

  static const ComponentFields<FoodBank>& Fields();

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;
  void OnDestroyed() override;

 private:
  void FillShelf();
  void ChooseCards();
  void ClearLists();
  void EndGame();
  void FinishStep();
  void ShowPlay(bool shown);
  void SetText(const Ref<Label>& label, const std::string& text);
  GameObject* Find(const std::string& path) const;

  std::mt19937 random_;
  ObjectTemplate food_;
  Ref<GameObject> selection_;
  Ref<GameObject> countdown_;
  Ref<GameObject> game_;
  Ref<Timer> timer_;
  Ref<GameObject> shelf_;
  Ref<GameObject> targetShelf_;
  Ref<GameObject> box_;
  Ref<GameObject> result_;
  Ref<GameObject> finalWin_;
  Ref<GameObject> finalLose_;
  Ref<GameObject> foodTemplate_;
  Ref<Label> boxNumber_, boxesCount_, placed_, collectedText_, requiredText_;
  Ref<Label> finalCorrect_, finalTarget_, finalCorrectLose_, finalTargetLose_, rewardEnglish_, rewardArabic_;
  std::vector<std::string> images_;
  std::vector<Ref<FoodElement>> spawned_;
  std::vector<Ref<FoodElement>> newSpawned_;
  std::vector<Ref<FoodElement>> targets_;
  std::vector<int> targetIds_;
  std::vector<Ref<FoodElement>> collected_;
  std::vector<Ref<GameObject>> toDelete_;
  std::vector<Subscription> subscriptions_;
  // Once the final window shows, nothing ends the game again until it is left.
  bool finished_ = false;
  bool won_ = false;
};

}  // namespace kt
