/*
 * Builds a small scene with the managers a mini-game relies on, steps it frame by frame, and
 * supplies PlateGame as a game to launch there. Build has to come first, because the helpers that
 * step, tap, drag and take footprints go through scene_, which is null until then. The record,
 * journal and catalogue belong to the fixture and outlast each scene, so a second Build hooks a
 * fresh scene to the same objects. PlateGame holds a tween, a wait and a coin listener while it
 * lives, and Footprint counts these, so a snapshot before and one after a game can be compared.
 */
#include "tests/game/minigames/MinigameFixture.h"

#include <ostream>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/MiniGameEndPanel.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"
#include "game/progress/StarsManager.h"
#include "tests/support/PointerTap.h"

namespace kt::test {
namespace {

// Counts the object itself and then its descendants by recursion, without looking at the active
// state. A root with two childless children gives 3.
size_t CountObjects(const GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
  return count;
}

Item GameItem(ItemCategory category, std::string name, std::int32_t cost, bool consumable, std::string game) {
  Item item;
  item.assetName = name + "Asset";
  item.itemName = name;
  item.itemArabicName = "اسم " + name;
  item.itemCost = cost;
  item.itemCategory = category;
  item.isConsumable = consumable;
  // Has to be read before the move below, which leaves the string in an unspecified state.
  item.hasMinigame = !game.empty();
  item.miniGame = std::move(game);
  item.actionStars = {1, 0.5f, 0};
  return item;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of SceneFootprint.
void PrintTo(const SceneFootprint& f, std::ostream* out) {
  *out << "{objects " << f.objects << ", tweens " << f.tweens << ", waits " << f.waits << ", listeners "
       << f.listeners << "}";
}

ObjectTemplate PlateGame::Template(const ObjectTemplate& endPanel) {
  // The end panel is captured by value because the builder can run after the caller's argument is
  // gone.
  return ObjectTemplate("PlateGame", [endPanel](GameObject& root) {
    root.Transform().Stretch();
    root.AddComponent<PlateGame>();
    GameObject& plate = root.AddChild(kPlate);
    plate.Transform().Place({0, 0}, {1400, 400}, {300, 300});
    plate.AddComponent<Image>();
    GameObject& piece = root.AddChild(kPiece);
    piece.Transform().Place({0, 0}, {300, 400}, {160, 160});
    piece.AddComponent<Image>();
    piece.AddComponent<UIDragAndDropElement>().targetPath = kPlate;
    GameObject& back = root.AddChild(kBack);
    back.Transform().Place({0, 0}, {40, 40}, {120, 120});
    back.AddComponent<Image>();
    back.AddComponent<Button>();
    // A default-constructed template stands for "none given" and falls through to the window built
    // below. A given one is renamed to kEnd, so that PrepareTheGame and Won find either window
    // under the same name.
    if (auto built = endPanel == ObjectTemplate() ? nullptr : endPanel.Build()) {
      built->SetName(kEnd);
      root.AddChild(std::move(built));
      return;
    }
    GameObject& end = root.AddChild(kEnd);
    // Stays hidden until Won shows it.
    end.SetActive(false);
    end.Transform().Stretch();
    end.AddChild(MiniGameEndPanel::kWin);
    end.AddChild(MiniGameEndPanel::kLose);
    GameObject& next = end.AddChild(MiniGameEndPanel::kContinue);
    next.Transform().Place({0, 0}, {900, 800}, {200, 120});
    next.AddComponent<Image>();
    next.AddComponent<Button>();
    end.AddComponent<MiniGameEndPanel>();
  });
}

// The handlers are stored in subscriptions_, so they are held as long as the game itself. Starting
// comes last, when the drop, the buttons and the coin listener are already wired.
// GameManager::Instance must exist by now, which is why Build adds it to the scene.
void PlateGame::PrepareTheGame(bool isAutoStartAfterPrepareing) {
  prepared.push_back(isAutoStartAfterPrepareing);
  const ScreenParts parts(Owner(), "PlateGame");
  auto* piece = parts.Find<UIDragAndDropElement>(kPiece);
  auto* end = parts.Find<MiniGameEndPanel>(kEnd);
  subscriptions_.push_back(piece->OnCorrectDropFinished.Subscribe([this](RectTransform&) { Won(); }));
  subscriptions_.push_back(end->OnContinue.Subscribe([this] { FinishGame(GameEndStat::Success); }));
  subscriptions_.push_back(parts.OnClick(kBack, [this] { FinishGame(GameEndStat::Cancelled); }));
  subscriptions_.push_back(GameManager::Instance->PlayerData->OnUpdatePlayerCoins.Subscribe(
      [this](std::int32_t) { ++coinChanges; }));
  Scene& scene = *GetScene();
  scene.System<Tweener>().Scale(*parts.Find<GameObject>(kPlate), {1.1f, 1.1f}, 0.5f).SetPingPong();
  // The callback is empty on purpose: the wait is there to stay pending and be counted by
  // Footprint.
  scene.System<Scheduler>().After(Owner(), 600, [] {});
  if (isAutoStartAfterPrepareing) StartTheGame();
}

void PlateGame::Won() {
  Owner().Find(kEnd)->GetComponent<MiniGameEndPanel>()->Show(true);
}

MinigameTest::MinigameTest()
    : platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}),
      items_({
          GameItem(ItemCategory::Market_Sandwich, "Sandwich", 10, true, "Sandwitch"),
          GameItem(ItemCategory::Giftshop_Doll, "Doll", 20, false, "IceCream"),
      }) {
  // The platform is made current before the record and journal are activated. It can already use
  // the folder's path, since folder_ is declared before it.
  Platform::SetCurrent(&platform_);
  record_.Activate();
  journal_.Activate();
}

MinigameTest::~MinigameTest() {
  // The scene goes first, while the platform is still current and the record, journal and
  // catalogue its components were given are alive. Left to member destruction, it would go after
  // the platform had been cleared.
  scene_.reset();
  Platform::SetCurrent(nullptr);
}

void MinigameTest::Build(std::int32_t coins) {
  scene_.reset();
  // Build(40) reads {"currentCoins":40}. A failed assertion returns from Build alone, leaving
  // scene_ null.
  ASSERT_TRUE(record_.ReadSaveText(R"({"currentCoins":)" + std::to_string(coins) + "}", "test"));
  ASSERT_TRUE(record_.SaveData());
  scene_ = std::make_unique<Scene>();
  GameObject& root = scene_->Root();
  root.AddChild("GameManager").AddComponent<GameManager>(record_, items_);
  root.AddChild("Stars").AddComponent<StarsManager>();
  root.AddChild("Journal").AddComponent<ActivityLog>(journal_, record_);
  root.AddChild("Clock").AddComponent<TimeManager>();
  GameObject& managers = root.AddChild("Managers");
  launcher_ = &managers.AddComponent<MiniGameLauncher>();
  // The holder is given by name; the object of that name is added below, before the scene starts.
  launcher_->gamesHolder = "Games";
  managers.AddComponent<TransactionManager>();
  games_ = &root.AddChild("Games");
  games_->Transform().Stretch();
  scene_->Start();
  Frames(1);
}

void MinigameTest::Frames(int count) {
  for (int i = 0; i < count; ++i) scene_->Step(Scene::kFixedStep);
}

MiniGameType MinigameTest::Mode() const {
  return scene_->System<MiniGameMode>().gameType;
}

void MinigameTest::SetMode(MiniGameType type) {
  scene_->System<MiniGameMode>().gameType = type;
}

void MinigameTest::Drag(const GameObject& object, Vec2 to) {
  const Rect box = object.Transform().WorldBounds();
  const Vec2 from{box.x + box.w / 2, box.y + box.h / 2};
  auto& input = scene_->System<InputSystem>();
  input.PointerDown(from);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    // The cast keeps the division from being done in integers, which would give 0 until the last
    // step. A drag over 800 units moves 100 a frame, and step 8 lands exactly on the target.
    input.PointerMove(from + (to - from) * (static_cast<float>(step) / kSteps));
    Frames(1);
  }
  input.PointerUp(to);
  Frames(1);
}

void MinigameTest::Tap(const std::string& path) {
  GameObject* object = Find(path);
  ASSERT_NE(object, nullptr) << path;
  TapMiddleOf(*scene_, *object);
  Frames(1);
}

// The listener count comes from the record, which outlives the scene, so a listener left behind by
// a game shows up here.
SceneFootprint MinigameTest::Footprint() const {
  return {CountObjects(scene_->Root()), scene_->System<Tweener>().RunningCount(),
          scene_->System<Scheduler>().PendingCount(), record_.OnUpdatePlayerCoins.ListenerCount()};
}

std::int32_t MinigameTest::Held(ItemCategory category) const {
  return record_.PlayerInventory().GetInventoryItems().Count(category);
}

}  // namespace kt::test
