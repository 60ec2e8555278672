/*
 * Turns templates into running games, from a spare tree built ahead or one built on the spot.
 * OnInstanceCreated loads the templates, and OnUpdate builds spares while no instance is held.
 * Every launch ends up in the second Launch, which subscribes the end handler its caller chose.
 * Both handlers call RemoveInstance first, and that clears the references that hold back further
 * launches and spares.
 */
#include "game/minigames/MiniGameLauncher.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/city/BasePanel.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/MiniGameStarter.h"

namespace kt {

void MiniGameLauncher::OnInstanceCreated() {
  Scene* scene = GetScene();
  if (!scene) return;
  auto& loader = scene->System<LayoutLoader>();
  for (const auto& [type, file] : games) {
    // A game already given through SetGame wins over the layout file, and gets no files_ entry, so
    // no spare is built for it.
    if (templates_.contains(type)) continue;
    const std::string path = FileSystem::Join(loader.Folder(), file);
    templates_.emplace(type, loader.Template(path));
    files_.emplace(type, path);
  }
}

void MiniGameLauncher::OnFirstFrame() {
  if (!UIPanelsManager::Instance) return;
  // The game of that panel is built before the others, while the child walks there.
  panelChosen_ = UIPanelsManager::Instance->OnPanelChosen.Subscribe([this](BasePanel& panel) {
    const auto* starter = panel.Owner().GetComponentInChildren<MiniGameStarter>();
    // Spares are kept by game type and built from files_, so a starter that names its own layout
    // has nothing to build ahead.
    if (starter && starter->game.empty()) prepared_ = starter->gameType;
  });
}

void MiniGameLauncher::OnUpdate(float /*dt*/) {
  // The town's first frame has enough to do; so has the game played.
  if (std::exchange(firstFrame_, false) || instance_) return;
  auto next = files_.find(prepared_);
  // The chosen game goes first; once it has its spare, or if it has no file, the first game in map
  // order without a spare follows.
  if (next == files_.end() || spares_.contains(next->first)) {
    next = std::find_if(files_.begin(), files_.end(),
                        [this](const auto& file) { return !spares_.contains(file.first); });
  }
  Scene* scene = GetScene();
  if (next == files_.end() || !scene) return;
  // An unfinished build stays here between frames. If another panel is chosen meanwhile, this one
  // waits and is resumed later, not restarted.
  auto& build = building_[next->first];
  if (!build) build = scene->System<LayoutLoader>().StartBuild(next->second);
  if (!build->Continue(kSpareObjectsAFrame)) return;
  spares_[next->first] = build->Take();
  building_.erase(next->first);
}

void MiniGameLauncher::SetGame(MiniGameType type, ObjectTemplate game) {
  templates_.insert_or_assign(type, std::move(game));
  // A spare or half-built tree from the layout file would otherwise be played instead of the new
  // template, or be built again.
  files_.erase(type);
  spares_.erase(type);
  building_.erase(type);
}

bool MiniGameLauncher::LaunchMiniGame() {
  return Launch(MiniGameMode::Get(*this), &MiniGameLauncher::FinishMiniGame) != nullptr;
}

bool MiniGameLauncher::LaunchMiniGame(const std::string& miniGame, ItemCategory category) {
  const auto type = ParseEnum<MiniGameType>(miniGame);
  if (!type || !HasGame(*type)) {
    Log::Info("No mini-game " + miniGame + " to play before buying " + std::string(EnumName(category)));
    return false;
  }
  // Set only after a successful launch, so a refused one leaves the running game's item unchanged.
  if (Launch(*type, &MiniGameLauncher::EndMiniGame)) itemCategory = category;
  return true;
}

bool MiniGameLauncher::LaunchLayout(const std::string& file) {
  auto found = layoutTemplates_.find(file);
  // Each file's template is loaded on its first launch and reused afterwards.
  if (found == layoutTemplates_.end()) {
    Scene* scene = GetScene();
    if (!scene) return false;
    auto& loader = scene->System<LayoutLoader>();
    found = layoutTemplates_.emplace(file, loader.Template(FileSystem::Join(loader.Folder(), file))).first;
  }
  return Launch(found->second, file, &MiniGameLauncher::FinishMiniGame) != nullptr;
}

MiniGameBase* MiniGameLauncher::Launch(MiniGameType type, End end) {
  const std::string name(EnumName(type));
  const auto found = templates_.find(type);
  if (found == templates_.end()) {
    Log::Warning("There is no mini-game " + name + " to launch");
    return nullptr;
  }
  std::unique_ptr<GameObject> spare;
  // The spare is taken only when no game runs; a launch about to be refused would otherwise use it
  // up.
  if (const auto kept = spares_.find(type); kept != spares_.end() && !CreatedMiniGame()) {
    spare = std::move(kept->second);
    spares_.erase(kept);
  }
  return Launch(found->second, name, end, std::move(spare));
}

MiniGameBase* MiniGameLauncher::Launch(const ObjectTemplate& gameTemplate, const std::string& name, End end,
                                       std::unique_ptr<GameObject> spare) {
  if (MiniGameBase* running = CreatedMiniGame()) {
    Log::Warning("The mini-game " + name + " cannot start while " + running->Owner().Name() + " is played");
    return nullptr;
  }
  // With neither a spare nor a built tree, the launch stops before anything is added to the scene.
  auto tree = spare ? std::move(spare) : gameTemplate.Build();
  if (!tree) return nullptr;
  GameObject& instance = Holder().AddChild(std::move(tree));
  MiniGameBase* game = instance.GetComponentInChildren<MiniGameBase>();
  if (!game) {
    Log::Warning("The mini-game " + name + " (" + instance.Name() +
                 ") has no game component; it is not played");
    instance.Destroy();
    return nullptr;
  }
  instance_ = instance;
  createdMiniGame_ = game;
  // The references and the subscription are in place before PrepareTheGame, so an end raised
  // during preparation is heard too.
  finished_ =
      game->OnGameFinished.Subscribe([this, end](MiniGameBase::GameEndStat stat) { (this->*end)(stat); });
  // The flag lets the game take input at once; the launcher itself makes no call to StartTheGame.
  game->PrepareTheGame(true);
  return game;
}

// The result is ignored: cancelled, failed and won games all clean up and save alike.
void MiniGameLauncher::FinishMiniGame(MiniGameBase::GameEndStat /*gameEndStat*/) {
  RemoveInstance();
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->HideImageBlocker();
  TimeManager::SetStopped(false);
  if (GameManager::Instance && !GameManager::Instance->PlayerData->SaveData())
    Log::Warning("The record could not be saved after a mini-game");
}

void MiniGameLauncher::EndMiniGame(MiniGameBase::GameEndStat gameEndStat) {
  RemoveInstance();
  // A cancelled or failed game leaves here, after its tree is removed but before any purchase.
  if (gameEndStat != MiniGameBase::GameEndStat::Success) return;
  if (TransactionManager::Instance) {
    TransactionManager::Instance->CompleteGamePurchase(itemCategory);
  } else {
    Log::Warning("A won item game found no transaction manager; nothing is bought");
  }
}

void MiniGameLauncher::RemoveInstance() {
  // Unsubscribing first means the departing game can no longer reach an end handler while it is
  // destroyed.
  finished_.Reset();
  if (instance_) instance_->Destroy();
  instance_ = nullptr;
  createdMiniGame_ = nullptr;
}

void MiniGameLauncher::ViewMainCanvas() {
  Scene* scene = GetScene();
  // An empty path and a path that finds nothing both end in the warning.
  if (GameObject* canvas = scene && !mainCanvas.empty() ? scene->Find(mainCanvas) : nullptr) {
    canvas->SetActive(true);
  } else {
    Log::Warning("The mini-game launcher has no main canvas \"" + mainCanvas + "\"");
  }
}

GameObject& MiniGameLauncher::Holder() const {
  Scene* scene = GetScene();
  // An unset or unknown path falls back to the launcher's own object, so a game has a parent in
  // either case.
  GameObject* holder = scene && !gamesHolder.empty() ? scene->Find(gamesHolder) : nullptr;
  return holder ? *holder : Owner();
}

}  // namespace kt
