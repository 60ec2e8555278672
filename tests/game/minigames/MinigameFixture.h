#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityData.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameType.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

// What a mini-game leaves in its scene: objects, tweens, waits and listeners of the town's
// events. A game that cleans up after itself leaves them all as they were before it started.
struct SceneFootprint {
  size_t objects = 0;
  size_t tweens = 0;
  size_t waits = 0;
  size_t listeners = 0;
  friend bool operator==(const SceneFootprint&, const SceneFootprint&) = default;
};
void PrintTo(const SceneFootprint& footprint, std::ostream* out);

// A game of the tests' own: a piece to drag onto a plate, a back button, and the end window.
// While it plays it keeps a pulsing tween, a wait and a listener of the record's coins, so that
// its clean-up shows. A drop of the piece on the plate wins (the window, then Continue); the back
// button leaves with Cancelled.
class PlateGame : public MiniGameBase {
 public:
  static constexpr const char* kPiece = "Piece";
  static constexpr const char* kPlate = "Plate";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kEnd = "End";

  // A template of the whole game's tree, laid out on a 1920 x 1080 canvas, with the end window
  // built in code or, when given, from a template of its own.
  static ObjectTemplate Template(const ObjectTemplate& endPanel = {});

  std::vector<bool> prepared;
  int started = 0;
  int coinChanges = 0;

  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override { ++started; }

 private:
  void Won();

  std::vector<Subscription> subscriptions_;
};

// A scene holding what a mini-game meets in the town: the record (over a save file of the
// test's own) with the catalogue, the star manager, the journal, the day clock, the
// transaction manager with the launcher beside it, and the object the games are built under.
class MinigameTest : public ::testing::Test {
 protected:
  MinigameTest();
  ~MinigameTest() override;

  void Build(std::int32_t coins);
  void Frames(int count);
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  MiniGameType Mode() const;
  void SetMode(MiniGameType type);
  GameObject* Find(const std::string& path) const { return scene_->Root().Find(path); }
  // A press at the middle of the object, moves in steps to the point and a release there.
  void Drag(const GameObject& object, Vec2 to);
  void Tap(const std::string& path);
  SceneFootprint Footprint() const;
  const std::vector<std::string>& English() const { return journal_.ActivityListData(); }
  std::int32_t Held(ItemCategory category) const;

  TempFolder folder_;
  Platform platform_;
  LogCapture log_;
  PlayerData record_;
  ActivityData journal_;
  ItemList items_;
  std::unique_ptr<Scene> scene_;
  MiniGameLauncher* launcher_ = nullptr;
  GameObject* games_ = nullptr;
};

}  // namespace kt::test
