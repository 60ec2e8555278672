// One frame of a mini-game with 30 pieces dragged at once, each by its own finger: the pointer
// moves of the frame through the input routing, then the scene's frame (the pieces' updates, the
// game's pulsing target).
//
// Time per frame:      <build>/bench/minigames/minigame_drag_bench --benchmark_filter=DragFrame$
// Instructions/frame:  valgrind --tool=callgrind --collect-atstart=no
//                        <build>/bench/minigames/minigame_drag_bench --benchmark_filter=iterations
//                      dumps each frame on its own (bench/frames reads them). Budget: 250,000.
// Allocations/frame:   the "allocations" counter (none: dragging creates nothing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/CallgrindFrames.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"

namespace kt {
namespace {

constexpr int kPieces = 30;
constexpr int kMeasuredFrames = 1000;

struct BenchGame : MiniGameBase {
  void PrepareTheGame(bool) override {}
  void StartTheGame() override {}
};

// A sorting game's screen: a bin that pulses and 30 purchasable pieces in a grid, each held by a
// finger that moves a little every frame, back and forth.
class DragScreen {
 public:
  DragScreen() {
    scene.Root().AddComponent<Canvas>();
    scene.System<MiniGameMode>().gameType = MiniGameType::Garbage;
    GameObject& game = scene.Root().AddChild("Game");
    game.Transform().Stretch();
    game.AddComponent<BenchGame>();
    GameObject& bin = game.AddChild("Bin");
    bin.Transform().Place({0, 0}, {1600, 400}, {240, 240});
    bin.AddComponent<Image>();
    scene.System<Tweener>().Scale(bin, {1.1f, 1.1f}, 0.5f).SetPingPong();
    for (int i = 0; i < kPieces; ++i) {
      GameObject& piece = game.AddChild("Piece" + std::to_string(i));
      const Vec2 at{100.0f + static_cast<float>(i % 6) * 220, 100.0f + static_cast<float>(i / 6) * 190};
      piece.Transform().Place({0, 0}, at, {120, 120});
      piece.AddComponent<Image>();
      auto& element = piece.AddComponent<UIDragAndDropElement>();
      element.targetDropArea = &bin;
      fingers.push_back(at + Vec2{60, 60});
    }
    scene.Start();
    for (int i = 0; i < 10; ++i) scene.Step(Scene::kFixedStep);
    const Vec2 home = game.Child(1)->Transform().WorldPosition();
    for (int i = 0; i < kPieces; ++i) {
      input.PointerDown(fingers[i], i + 1);
      fingers[i] = fingers[i] + Vec2{20, 0};  // past the drag threshold: every drag has begun
      input.PointerMove(fingers[i], i + 1);
    }
    lifted = game.Child(1)->Transform().WorldPosition().x == home.x + 20;
  }

  void Frame() {
    const float step = (frame_++ / 30) % 2 == 0 ? 3.0f : -3.0f;
    for (int i = 0; i < kPieces; ++i) {
      fingers[i] = fingers[i] + Vec2{step, step * 0.5f};
      input.PointerMove(fingers[i], i + 1);
    }
    scene.Step(Scene::kFixedStep);
  }

  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  std::vector<Vec2> fingers;
  bool lifted = false;  // the first piece followed its finger

 private:
  int frame_ = 0;
};

void DragFrame(benchmark::State& state) {
  DragScreen screen;
  if (!screen.lifted) state.SkipWithError("the pieces do not follow their fingers");
  const long long before = AllocationCounter::Count();
  CallgrindFrames frames;
  for (auto _ : state) frames.Measure([&] { screen.Frame(); });
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                     benchmark::Counter::kAvgIterations);
}

BENCHMARK(DragFrame);
BENCHMARK(DragFrame)->Iterations(kMeasuredFrames);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
