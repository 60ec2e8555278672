/*
 * Builds the shipped town for a test and turns taps and drags into pointer input with frames in
 * between. Build must run before any other helper, because it creates the scene they work on and
 * finds the launcher. It can be called again in the same test, and everything from the data folder
 * to the scene is then made anew.
 */
#include "tests/game/minigames/TownFixture.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "game/minigames/MiniGameMode.h"
#include "game/town/TownBuilder.h"
#include "tests/support/PointerTap.h"
#include "tests/support/WelcomeSteps.h"

namespace kt::test {
namespace {

// Without the environment variable the content is looked for below the working directory.
std::string ShippedContent() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// Counts the object itself and all that lies below it, hidden objects included, so an object
// without children gives 1.
size_t TreeSize(const GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += TreeSize(*object.Child(i));
  return count;
}

}  // namespace

// The scene goes first, while its platform is still the current one. The global pointer is cleared
// before the members are destroyed, so it never points to a dead platform.
ShippedTown::~ShippedTown() {
  scene_.reset();
  Platform::SetCurrent(nullptr);
}

void ShippedTown::Build(const std::string& language) {
  // The old scene has to go before the records and the platform it was built on are replaced
  // below.
  scene_.reset();
  data_ = std::make_unique<TempFolder>();
  game_ = std::make_unique<GameData>();
  journal_ = std::make_unique<ActivityData>();
  PlatformOverrides overrides;
  overrides.dataFolder = data_->Path();
  overrides.language = language;
  overrides.offline = true;
  platform_ = std::make_unique<Platform>(overrides);
  Platform::SetCurrent(platform_.get());
  // Load is expected to return false here, with a data folder that was only just made.
  ASSERT_FALSE(game_->Load(ShippedContent()));
  scene_ = std::make_unique<Scene>();
  scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  TownBuilder(*game_, *journal_, {ShippedContent(), 1, false, ""}).Build(*scene_);
  Frames(1);
  PlayTheWelcome(*scene_, game_->playerData.isArabic);
  for (int tap = 0; tap < 100 && Shown("Dialogue/Box"); ++tap) Tap("Dialogue");
  ASSERT_FALSE(Shown("Dialogue/Box"));
  // Looked up after every build, since the launcher belongs to the new scene.
  launcher_ = MiniGameLauncher::Instance;
  ASSERT_NE(launcher_, nullptr);
}

void ShippedTown::Frames(int count) {
  for (int i = 0; i < count; ++i) scene_->Step(Scene::kFixedStep);
}

bool ShippedTown::Shown(const std::string& path) const {
  const GameObject* object = Find(path);
  return object && object->ActiveInHierarchy();
}

void ShippedTown::Tap(const std::string& path) {
  GameObject* object = Find(path);
  ASSERT_NE(object, nullptr) << path;
  TapObject(*object);
}

void ShippedTown::TapObject(const GameObject& object) {
  TapMiddleOf(*scene_, object);
  Frames(1);
}

Vec2 ShippedTown::Middle(const GameObject& object) {
  const Rect box = object.Transform().WorldBounds();
  return {box.x + box.w / 2, box.y + box.h / 2};
}

void ShippedTown::Drag(const std::string& path, Vec2 to) {
  GameObject* object = Find(path);
  ASSERT_NE(object, nullptr) << path;
  DragObject(*object, to);
}

// Moves in six equal steps with a frame after each, so the game sees a drag and not a jump: from x
// 100 to 700 it passes 200, 300 and so on. With the frame after the release, a drag takes seven
// frames. The start is measured once, because the object may move along.
void ShippedTown::DragObject(const GameObject& object, Vec2 to) {
  const Vec2 from = Middle(object);
  auto& input = scene_->System<InputSystem>();
  input.PointerDown(from);
  for (int step = 1; step <= 6; ++step) {
    input.PointerMove(from + (to - from) * (static_cast<float>(step) / 6));
    Frames(1);
  }
  input.PointerUp(to);
  Frames(1);
}

std::string ShippedTown::LayoutPath(const std::string& name) {
  return FileSystem::Join(scene_->System<LayoutLoader>().Folder(), name);
}

ShippedTown::Town ShippedTown::Now() const {
  // The values must keep the order of the fields in Town; three neighbours share one type, so a
  // swap would still compile.
  return {game_->playerData.SaveText(),
          journal_->ActivityListData().size(),
          journal_->ActivityListData_Arabic().size(),
          TreeSize(scene_->Root()),
          game_->playerData.OnUpdatePlayerCoins.ListenerCount(),
          scene_->System<MiniGameMode>().gameType};
}

}  // namespace kt::test
