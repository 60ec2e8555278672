// The day cycle's share of a town frame: the clock ticking, the scene light following it, and
// the pause components; and a whole 120 s day of 1/60 s frames through its rollover.
//
//   <build>/bench/daycycle/daycycle_bench
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/ControlDayTime.h"
#include "game/daycycle/DayNightCycle.h"
#include "game/daycycle/PauseTimeOnEnable.h"
#include "game/daycycle/TimeManager.h"

namespace kt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DayScene {
  DayScene() {
    clock = &scene.Root().AddChild("TimeManager").AddComponent<TimeManager>();
    clock->playerData = &record;  // without a game manager nothing saves it
    GameObject& light = scene.Root().AddChild("DayLight");
    light.AddComponent<Image>();
    auto& cycle = light.AddComponent<DayNightCycle>();
    cycle.dayColor = Color::Hex(0xFFF2D0, 0);
    cycle.nightColor = Color::Hex(0x1D2B5C, 0.5f);
    pause = &scene.Root().AddChild("Pause");
    pause->SetActive(false);
    pause->AddComponent<PauseTimeOnEnable>();
    pause->AddComponent<ControlDayTime>();
    scene.Start();
    scene.Step(kFrame);
  }
  PlayerData record;
  Scene scene;
  TimeManager* clock = nullptr;
  GameObject* pause = nullptr;
};

void DayCycleFrame(benchmark::State& state) {
  DayScene day;
  day.pause->SetActive(state.range(0) != 0);
  for (auto _ : state) {
    day.scene.Step(kFrame);
    benchmark::DoNotOptimize(day.clock->currentTime);
  }
}
BENCHMARK(DayCycleFrame)->Arg(0)->Arg(1)->ArgName("paused");

void WholeDay(benchmark::State& state) {
  DayScene day;
  for (auto _ : state) {
    for (int frame = 0; frame < 7200; ++frame) day.scene.Step(kFrame);
    benchmark::DoNotOptimize(day.clock->currentTime);
  }
}
BENCHMARK(WholeDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
