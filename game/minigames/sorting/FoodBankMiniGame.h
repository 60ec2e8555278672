#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

class GameObject;
class Label;
class MiniGameEndPanel;
class ObjectSelection;

// The food bank's sorting game. Pages of objects, foods and other things, lie beside a box, and a
// counter shows how many pieces of each wanted kind the box still needs. A wanted piece dropped
// in the box stays there and lowers its counter; anything else vanishes. When every counter is
// at zero the box pays its joy stars once and the end panel shows. Paging past the last page ends
// the play without stars.
// Parts, found below its object:
//   Pages              the pages of objects, one shown at a time; objects carry an ObjectSelection
//   Box                the box the objects are dropped in
//   Counters/<n>/Count Labels: the pieces still needed of wanted kind n
//   Counters/<n>/Done  optional: shown once kind n is complete
//   Next               a Button: the next page
//   Back               a Button: leaves the game
//   EndPanel           a MiniGameEndPanel; its button finishes the game
class FoodBankMiniGame : public MiniGameBase {
 public:
  static constexpr const char* kPages = "Pages";
  static constexpr const char* kBox = "Box";
  static constexpr const char* kCounters = "Counters";
  static constexpr const char* kCount = "Count";
  static constexpr const char* kDone = "Done";
  static constexpr const char* kNext = "Next";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kEnd = "EndPanel";

  // Configured: one object a wanted kind (paths below the game), the pieces the box needs of
  // each in the same order, and the joy stars of a full box.
  std::vector<std::string> correctObjectsToDrag;
  std::vector<int> CustomNumberOfEachType;
  int starsReward = 1;

  int index = 0;
  std::vector<int> correctObjectsToDragIDs;
  std::vector<int> numberOfEachType;
  int correctAnsweringCounter = 0;
  bool playAgain = false;
  bool finishGame = false;

  void DefineGameMode();
  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override {}
  void EntryPoint();
  // Counts a drop of kind id in the box; true when the kind is wanted (the piece stays). Outside
  // a play nothing counts.
  bool CompareObject(int id);
  // A wanted piece now lying in the box, removed at the next start.
  void Placed(GameObject& object);
  void ViewNextPanel();
  void ResetCorrectRefs();
  void GameFinised();
  void Leave();

  GameObject* Box() const { return box_.Get(); }

  static const ComponentFields<FoodBankMiniGame>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void Begin();
  void EndPlay(bool won);
  void RefreshLabels();
  void ShowPage(int page);
  // Once, the end of the game with its result.
  void End(GameEndStat stat);

  std::vector<Ref<GameObject>> pages_;
  std::vector<Ref<Label>> labels_;
  std::vector<Ref<GameObject>> done_;
  std::vector<Ref<GameObject>> draggedObjects_;
  Ref<GameObject> box_;
  Ref<MiniGameEndPanel> end_;
  std::vector<Subscription> clicks_;
  bool playing_ = false;  // between a start and the end of that play
  bool won_ = false;
  bool ended_ = false;
};

}  // namespace kt
