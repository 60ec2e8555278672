// Frames of the real town: the day clock with its dial and tint, the HUD, the star rows, the
// scene light, eleven buildings, four cars, the child walking and the music playing through the
// silent backend.
//
// Time per frame:      <build>/bench/town/town_shell_bench
// Instructions/frame:  valgrind --tool=callgrind --collect-atstart=no
//                        <build>/bench/town/town_shell_bench --benchmark_filter=^Instructions
//                      dumps each of kMeasuredFrames frames on its own (bench/frames reads them).
// Allocations/frame:   the "allocations" counter of TownShellFrame; Allocations fails when a
//                      frame in which nothing is created allocates at all.
// Drawn frame:         TownShellFrameDrawn, a 1280 x 720 frame with the software renderer,
//                      beside EmptyFrameDrawn, the same renderer clearing an empty canvas.
// Recycling booth:     RecyclingFrame, and with callgrind as above and
//                        --benchmark_filter=RecyclingInstructions, the town with the recycling
//                      game at its busiest, garbage popping up and tapped as it comes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchTown.h"
#include "bench/support/CallgrindFrames.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/city/CharacterPatrolling.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/recycling/GarbageCollecting.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/minigames/recycling/GarbageTypeController.h"

namespace kt {
namespace {

constexpr int kMeasuredFrames = 1000;
constexpr int kDrawnWidth = 1280, kDrawnHeight = 720;

void TownShellFrame(benchmark::State& state) {
  BenchTown town;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) town.Walk();
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(TownShellFrame)->Unit(benchmark::kMicrosecond);

void TownShellFrameDrawn(benchmark::State& state) {
  BenchTown town;
  OffscreenTarget target(kDrawnWidth, kDrawnHeight);
  RenderSettings settings;
  settings.contentFolder = KT_CONTENT_DIR;
  Renderer renderer(target.Sdl(), settings);
  for (int i = 0; i < 10; ++i) renderer.Draw(town.GetScene());  // every picture rasterised once
  for (auto _ : state) {
    town.Walk();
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

void Instructions(benchmark::State& state) {
  BenchTown town;
  for (int i = 0; i < 600; ++i) town.Walk();  // ten seconds into the day
  CallgrindFrames frames;
  for (auto _ : state) {
    for (int i = 0; i < kMeasuredFrames; ++i) frames.Measure([&] { town.Walk(); });
  }
  if (!CharacterPatrolling::Instance || !CharacterPatrolling::Instance->Walking())
    state.SkipWithError("the child should still be walking");
}
BENCHMARK(Instructions)->Iterations(1)->Unit(benchmark::kMillisecond);

// A minute of the day in which nothing is created: not one allocation.
void Allocations(benchmark::State& state) {
  BenchTown town;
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
  BenchTown town;
  RecyclingPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the recycling game did not start");
  for (auto _ : state) play.Step();
}
BENCHMARK(RecyclingFrame)->Unit(benchmark::kMicrosecond);

void RecyclingInstructions(benchmark::State& state) {
  BenchTown town;
  RecyclingPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the recycling game did not start");
  CallgrindFrames frames;
  for (auto _ : state) {
    for (int i = 0; i < kMeasuredFrames; ++i) frames.Measure([&] { play.Step(); });
  }
  state.counters["collected"] = static_cast<double>(play.Collected());
}
BENCHMARK(RecyclingInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
