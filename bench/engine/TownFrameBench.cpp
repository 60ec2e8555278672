// One frame of a town-sized scene: 2,000 objects updating, 500 tweens running and 200 listeners
// hearing an event raised every frame.
//
// Time per frame:      <build>/bench/engine/engine_frame_bench --benchmark_filter=TownFrame$
// Instructions/frame:  valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
//                        <build>/bench/engine/engine_frame_bench --benchmark_filter=iterations
//                      then divide the collected Ir by kMeasuredFrames. Budget: 150,000.
// Allocations/frame:   the "allocations" counter (none: the frame creates nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"

namespace kt {
namespace {

constexpr int kDistricts = 20;
constexpr int kBlocksPerDistrict = 10;
constexpr int kObjectsPerBlock = 9;  // 20 + 200 + 1,780 objects
constexpr int kTweens = 500;
constexpr int kListeners = 200;
constexpr int kMeasuredFrames = 1000;

// Raises the tick every frame, like the day clock.
struct Clock : Component {
  Event<float> OnTick;
  float time = 0;
  void OnUpdate(float dt) override {
    time += dt;
    OnTick.Raise(time);
  }
};

// Per-frame work of an ordinary town object.
struct Sway : Component {
  float phase = 0;
  void OnUpdate(float dt) override {
    phase += dt;
    if (phase > 1) phase -= 1;
  }
};

struct TickListener : Component {
  Clock* clock = nullptr;
  Subscription tick;
  float heard = 0;
  void OnFirstFrame() override {
    tick = clock->OnTick.Subscribe([this](float time) { heard = time; });
  }
};

class Town {
 public:
  Town() {
    Clock& clock = scene.Root().AddChild("Clock").AddComponent<Clock>();
    std::vector<GameObject*> leaves;
    for (int d = 0; d < kDistricts; ++d) {
      GameObject& district = scene.Root().AddChild("District" + std::to_string(d));
      for (int b = 0; b < kBlocksPerDistrict; ++b) {
        GameObject& block = district.AddChild("Block" + std::to_string(b));
        block.Transform().Place({0.5f, 0.5f}, {b * 10.0f, 0}, {200, 200});
        for (int o = 0; o < kObjectsPerBlock; ++o) {
          GameObject& object = block.AddChild("Object" + std::to_string(o));
          object.Transform().Place({0, 0}, {o * 5.0f, o * 3.0f}, {40, 40});
          object.AddComponent<Sway>();
          leaves.push_back(&object);
        }
      }
    }
    for (int i = 0; i < kListeners; ++i)
      leaves[i * 7 % leaves.size()]->AddComponent<TickListener>().clock = &clock;

    Tweener& tweener = scene.System<Tweener>();
    for (int i = 0; i < kTweens; ++i) {
      GameObject& object = *leaves[(i * 3 + 1) % leaves.size()];
      const float seconds = 0.5f + (i % 7) * 0.25f;
      Tween tween;
      switch (i % 10) {
        case 0:
        case 1:
          tween = tweener.MoveAnchored(object, {100, 50}, seconds);
          break;
        case 2:
        case 3:
          tween = tweener.Move(object, {900, 500}, seconds);
          break;
        case 4:
        case 5:
        case 6:
          tween = tweener.Scale(object, {1.25f, 1.25f}, seconds);
          break;
        case 7:
        case 8:
          tween = tweener.Rotate(object, 360, seconds);
          break;
        default:
          tween = tweener.Fade(object.AddComponent<CanvasGroup>(), 0, seconds);
          break;
      }
      tween.SetEase(i % 2 ? Ease::InOutSine : Ease::OutBack).SetPingPong();
    }
    for (int i = 0; i < 60; ++i) scene.Step(Scene::kFixedStep);  // past every first frame
  }

  Scene scene;
};

// Kept out of line so that callgrind can count exactly the measured frames.
[[gnu::noinline]] void MeasuredFrame(Scene& scene) {
  scene.Step(Scene::kFixedStep);
}

void TownFrame(benchmark::State& state) {
  Town town;
  const long long before = AllocationCounter::Count();
  for (auto _ : state) MeasuredFrame(town.scene);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(town.scene.System<Tweener>().RunningCount());
}

BENCHMARK(TownFrame);
BENCHMARK(TownFrame)->Iterations(kMeasuredFrames);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
