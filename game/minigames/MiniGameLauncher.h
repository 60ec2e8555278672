#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/layout/StepwiseBuild.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/ItemCategory.h"
#include "game/economy/PurchaseGameLauncher.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class GameObject;

// Plays the town's mini-games, one at a time, each a fresh tree built from its template:
//   mode launch   a panel sets the scene's MiniGameMode and asks for that game; its end lets the
//                 day clock run again, hides the panels' blocker and saves;
//   item launch   buying an item that carries a game (TransactionManager) plays it first; only
//                 a won game completes the purchase, with the coins the player holds then.
// Either way the game's whole tree is destroyed when it ends. A launch while a game runs is
// refused with a warning, so that the first game's end can never act on the second. While no
// game runs, the next tree of each game of a layout file is built ahead, a few objects a frame,
// so that a launch only puts it in place instead of building a whole screen in one frame.
// It sits on the transaction manager's object, which takes it as its launcher.
class MiniGameLauncher : public SingleInstance<MiniGameLauncher>, public PurchaseGameLauncher {
 public:
  // Paths from the scene root: the town's canvas, and the object the games are built under (the
  // launcher's own object when it names nothing).
  std::string mainCanvas;
  std::string gamesHolder;
  // The layout file of each game, below the layouts' folder.
  std::map<MiniGameType, std::string> games;

  static constexpr int kSpareObjectsAFrame = 4;

  // The item the running item launch is buying.
  ItemCategory itemCategory = ItemCategory::Market_Chips;

  // A game built in code, in place of (or beside) the layout files.
  void SetGame(MiniGameType type, ObjectTemplate game);
  bool HasGame(MiniGameType type) const { return templates_.contains(type); }

  // Mode launch of the game of the scene's current mode; false, with a warning, when it has none
  // or another game runs.
  bool LaunchMiniGame();
  // Mode launch, in the scene's current mode, of the game in a layout file (below the layouts'
  // folder) instead of the mode's own, for a mode that has more than one game.
  bool LaunchLayout(const std::string& file);
  // Item launch of the game named by miniGame (a MiniGameType name). False only when there is no
  // such game, so that the item can be sold without one; a launch refused because a game runs
  // answers true and nothing is bought.
  bool LaunchMiniGame(const std::string& miniGame, ItemCategory category) override;
  // The ends of the two paths; each runs once per launch, when the game raises OnGameFinished.
  void FinishMiniGame(MiniGameBase::GameEndStat gameEndStat);
  void EndMiniGame(MiniGameBase::GameEndStat gameEndStat);
  void ViewMainCanvas();

  // The game instance the launcher owns now, or null.
  MiniGameBase* CreatedMiniGame() const { return createdMiniGame_.Get(); }

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  // The new instance, prepared and listened to, or null (logged).
  using End = void (MiniGameLauncher::*)(MiniGameBase::GameEndStat);
  MiniGameBase* Launch(MiniGameType type, End end);
  // The spare tree, when there is one, else one built now.
  MiniGameBase* Launch(const ObjectTemplate& game, const std::string& name, End end,
                       std::unique_ptr<GameObject> spare = nullptr);
  void RemoveInstance();
  GameObject& Holder() const;

  std::map<MiniGameType, ObjectTemplate> templates_;
  std::map<std::string, ObjectTemplate> layoutTemplates_;  // of LaunchLayout, by file
  std::map<MiniGameType, std::string> files_;              // the games built from their layout file
  std::map<MiniGameType, std::unique_ptr<GameObject>> spares_;
  std::map<MiniGameType, std::unique_ptr<StepwiseBuild>> building_;  // spares begun
  MiniGameType prepared_ = MiniGameType::Empty;  // the game of the panel the child walks to
  Subscription panelChosen_;
  bool firstFrame_ = true;
  Ref<GameObject> instance_;  // the built tree's root; the game may sit below it
  Ref<MiniGameBase> createdMiniGame_;
  Subscription finished_;
};

}  // namespace kt
