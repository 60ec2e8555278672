// Frames of the real town: the day clock with its dial and tint, the HUD, the star rows, the
// scene light, eleven buildings, four cars, the child walking and the music playing through the
// silent backend.
//
// Time per frame:      <build>/bench/town/town_shell_bench
// Instructions/frame:  valgrind --tool=callgrind --toggle-collect='*MeasuredTownFrames*'
//                        <build>/bench/town/town_shell_bench --benchmark_filter=Instructions
//                      then divide the collected Ir by kMeasuredFrames.
// Allocations/frame:   the "allocations" counter of TownShellFrame; Allocations fails when a
//                      frame in which nothing is created allocates at all.
// Drawn frame:         TownShellFrameDrawn, a 1280 x 720 frame with the software renderer,
//                      beside EmptyFrameDrawn, the same renderer clearing an empty canvas.
// Recycling booth:     RecyclingFrame, and with callgrind --toggle-collect='*MeasuredRecyclingFrames*'
//                        --benchmark_filter=RecyclingInstructions, the town with the recycling
//                      game at its busiest, garbage popping up and tapped as it comes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/city/BuildigBase.h"
#include "game/city/CharacterPatrolling.h"
#include "game/core/GameData.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/recycling/GarbageCollecting.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/minigames/recycling/GarbageTypeController.h"
#include "game/town/TownBuilder.h"

namespace kt {
namespace {

constexpr int kMeasuredFrames = 1000;
constexpr int kLegFrames = 90;  // the child turns back well before it reaches either door
constexpr int kDrawnWidth = 1280, kDrawnHeight = 720;

class Town {
 public:
  Town() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : ".";
    PlatformOverrides overrides;
    overrides.dataFolder = folder_;
    overrides.language = "en";
    overrides.offline = true;
    platform_ = std::make_unique<Platform>(overrides);
    Platform::SetCurrent(platform_.get());
    Log::SetMinimumLevel(LogLevel::Warning);
    if (auto errors = data_.Load(KT_CONTENT_DIR)) Log::Error(*errors);
    scene_ = std::make_unique<Scene>();
    scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    scene_->System<InputSystem>();
    TownBuilder(data_, journal_, {KT_CONTENT_DIR, 1, false, ""}).Build(*scene_);
    scene_->Step(1.0f / 60);
    // Let days roll over as in play, so the measured frames are not a waiting day.
    if (TimeManager::Instance) TimeManager::Instance->FinishedHouses();
    float farthest = -1;
    for (const BuildigBase* a : scene_->FindComponents<BuildigBase>()) {
      for (const BuildigBase* b : scene_->FindComponents<BuildigBase>()) {
        if (const float d = (a->DoorPosition() - b->DoorPosition()).Length(); d > farthest) {
          farthest = d;
          from_ = a->DoorPosition();
          to_ = b->DoorPosition();
        }
      }
    }
  }
  ~Town() {
    scene_.reset();  // its end saves the record into the folder
    Platform::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Scene& GetScene() { return *scene_; }

  // A frame with the child walking to and fro between the two doors farthest apart.
  void Step() {
    if (walked_++ % kLegFrames == 0 && CharacterPatrolling::Instance)
      CharacterPatrolling::Instance->OnBuildingClick((walked_ / kLegFrames) % 2 ? from_ : to_);
    scene_->Step(1.0f / 60);
  }

 private:
  std::string folder_;
  std::unique_ptr<Platform> platform_;
  GameData data_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
  Vec2 from_, to_;
  int walked_ = 0;
};

void TownShellFrame(benchmark::State& state) {
  Town town;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) town.Step();
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(TownShellFrame)->Unit(benchmark::kMicrosecond);

void TownShellFrameDrawn(benchmark::State& state) {
  Town town;
  OffscreenTarget target(kDrawnWidth, kDrawnHeight);
  RenderSettings settings;
  settings.contentFolder = KT_CONTENT_DIR;
  Renderer renderer(target.Sdl(), settings);
  for (int i = 0; i < 10; ++i) renderer.Draw(town.GetScene());  // every picture rasterised once
  for (auto _ : state) {
    town.Step();
    renderer.Draw(town.GetScene());
    target.PixelAt(0, 0);  // the software renderer has finished the frame
  }
}
BENCHMARK(TownShellFrameDrawn)->Unit(benchmark::kMicrosecond);

// The floor of a drawn frame: the same output and renderer, an empty canvas.
void EmptyFrameDrawn(benchmark::State& state) {
  Scene scene;
  scene.Root().AddComponent<Canvas>();
  OffscreenTarget target(kDrawnWidth, kDrawnHeight);
  RenderSettings settings;
  settings.contentFolder = KT_CONTENT_DIR;
  Renderer renderer(target.Sdl(), settings);
  for (auto _ : state) {
    scene.Step(1.0f / 60);
    renderer.Draw(scene);
    target.PixelAt(0, 0);
  }
}
BENCHMARK(EmptyFrameDrawn)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void MeasuredTownFrames(Town& town) {
  for (int i = 0; i < kMeasuredFrames; ++i) town.Step();
}

void Instructions(benchmark::State& state) {
  Town town;
  for (int i = 0; i < 600; ++i) town.Step();  // ten seconds into the day
  for (auto _ : state) MeasuredTownFrames(town);
  if (!CharacterPatrolling::Instance || !CharacterPatrolling::Instance->Walking())
    state.SkipWithError("the child should still be walking");
}
BENCHMARK(Instructions)->Iterations(1)->Unit(benchmark::kMillisecond);

// A minute of the day in which nothing is created: not one allocation.
void Allocations(benchmark::State& state) {
  Town town;
  for (int i = 0; i < 600; ++i) town.GetScene().Step(1.0f / 60);
  long long made = 0;
  for (auto _ : state) {
    const long long before = AllocationCounter::Count();
    for (int i = 0; i < 3600; ++i) town.GetScene().Step(1.0f / 60);
    made += AllocationCounter::Count() - before;
  }
  state.counters["allocations"] = static_cast<double>(made);
  if (made > 0)
    state.SkipWithError((std::to_string(made) + " allocations in frames that create nothing").c_str());
}
BENCHMARK(Allocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The recycling game over the town, in its first step made endless: every piece that pops up is
// tapped in the frame it shows, so pieces come and go and copies pile up in the basket.
class RecyclingPlay {
 public:
  explicit RecyclingPlay(Scene& scene) : scene_(scene) {
    scene.System<MiniGameMode>().gameType = MiniGameType::Garbage;
    if (!MiniGameLauncher::Instance || !MiniGameLauncher::Instance->LaunchMiniGame()) return;
    game_ = dynamic_cast<GarbageCollecting*>(MiniGameLauncher::Instance->CreatedMiniGame());
    if (!game_) return;
    if (GameObject* spawner = game_->Owner().Find(GarbageCollecting::kSpawner))
      spawner->GetComponent<GarbageSpawner>()->endOfGame = 3600;
    game_->ShowCountdown();
    for (int i = 0; i < 200; ++i) scene.Step(1.0f / 60);
    area_ = game_->Owner().Find(GarbageSpawner::kSpawnArea);
  }
  bool Playing() const { return area_ != nullptr; }
  size_t Collected() const { return game_ ? game_->GarbageCollected().size() : 0; }

  void Step() {
    for (size_t i = 0; i < area_->ChildCount(); ++i) {
      if (auto* piece = area_->Child(i)->GetComponent<GarbageTypeController>()) piece->Register();
    }
    scene_.Step(1.0f / 60);
  }

 private:
  Scene& scene_;
  GarbageCollecting* game_ = nullptr;
  GameObject* area_ = nullptr;
};

void RecyclingFrame(benchmark::State& state) {
  Town town;
  RecyclingPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the recycling game did not start");
  for (auto _ : state) play.Step();
}
BENCHMARK(RecyclingFrame)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void MeasuredRecyclingFrames(RecyclingPlay& play) {
  for (int i = 0; i < kMeasuredFrames; ++i) play.Step();
}

void RecyclingInstructions(benchmark::State& state) {
  Town town;
  RecyclingPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the recycling game did not start");
  for (auto _ : state) MeasuredRecyclingFrames(play);
  state.counters["collected"] = static_cast<double>(play.Collected());
}
BENCHMARK(RecyclingInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
