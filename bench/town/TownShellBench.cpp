// Frames of the real town shell: the day clock with its dial and tint, the HUD, the star rows,
// the scene light and the music playing through the silent backend.
//
// Time per frame:      <build>/bench/town/town_shell_bench
// Instructions/frame:  valgrind --tool=callgrind --toggle-collect='*MeasuredTownFrames*'
//                        <build>/bench/town/town_shell_bench --benchmark_filter=Instructions
//                      then divide the collected Ir by kMeasuredFrames.
// Allocations/frame:   the "allocations" counter of TownShellFrame; Allocations fails when a
//                      frame in which nothing is created allocates at all.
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
#include "game/core/GameData.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/town/TownBuilder.h"

namespace kt {
namespace {

constexpr int kMeasuredFrames = 1000;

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
    TownBuilder(data_, journal_, {KT_CONTENT_DIR, 1, false}).Build(*scene_);
    scene_->Step(1.0f / 60);
    // Let days roll over as in play, so the measured frames are not a waiting day.
    if (TimeManager::Instance) TimeManager::Instance->FinishedHouses();
  }
  ~Town() {
    scene_.reset();  // its end saves the record into the folder
    Platform::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Scene& GetScene() { return *scene_; }

 private:
  std::string folder_;
  std::unique_ptr<Platform> platform_;
  GameData data_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
};

void TownShellFrame(benchmark::State& state) {
  Town town;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) town.GetScene().Step(1.0f / 60);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(TownShellFrame)->Unit(benchmark::kMicrosecond);

void TownShellFrameDrawn(benchmark::State& state) {
  Town town;
  OffscreenTarget target(1920, 1080);
  RenderSettings settings;
  settings.contentFolder = KT_CONTENT_DIR;
  Renderer renderer(target.Sdl(), settings);
  for (int i = 0; i < 10; ++i) renderer.Draw(town.GetScene());  // every picture rasterised once
  for (auto _ : state) {
    town.GetScene().Step(1.0f / 60);
    renderer.Draw(town.GetScene());
    target.PixelAt(0, 0);  // the software renderer has finished the frame
  }
}
BENCHMARK(TownShellFrameDrawn)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void MeasuredTownFrames(Scene& scene) {
  for (int i = 0; i < kMeasuredFrames; ++i) scene.Step(1.0f / 60);
}

void Instructions(benchmark::State& state) {
  Town town;
  for (int i = 0; i < 600; ++i) town.GetScene().Step(1.0f / 60);  // ten seconds into the day
  for (auto _ : state) MeasuredTownFrames(town.GetScene());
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

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
