// The food bank shelves over the town at their busiest: boxes without end, each food dragged by a
// finger through the input routing from the shelf into the box in a fifth of a second, the shelf
// refilling at each drop, the cards' marks following, the box checked after nine pieces and the
// next box's shelf and cards built at once, while the game's timer runs.
//
// Time per frame:      <build>/bench/minigames/food_bank_bench --benchmark_filter=FoodBankFrame
// Instructions/frame:  valgrind --tool=callgrind --toggle-collect='*MeasuredFoodBankFrames*'
//                        <build>/bench/minigames/food_bank_bench --benchmark_filter=FoodBankInstructions
//                      then divide the collected Ir by kMeasuredFrames. Budget: 250,000.
// Costliest frame:     the same with --toggle-collect='*MeasuredNextBoxFrame*' and
//                        --benchmark_filter=NextBoxInstructions: only the frames that clear a box
//                      and build the next shelf and cards; divide the Ir by the "frames" counter.
//                      The same with '*MeasuredFirstBoxFrame*' and FirstBoxInstructions: the
//                      count-down's last frame, which builds the first box.
#include <benchmark/benchmark.h>

#include "bench/support/BenchTown.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MiniGameLauncher.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/foodbank/FoodBank.h"

namespace kt {
namespace {

constexpr int kMeasuredFrames = 1000;
constexpr int kDragFrames = 12;
constexpr int kPiecesABox = 9;  // the most three cards ask for

Vec2 Middle(const GameObject& object) {
  const Rect box = object.Transform().WorldBounds();
  return {box.x + box.w / 2, box.y + box.h / 2};
}

class FoodBankPlay {
 public:
  // With countDown, the game's count-down and a second of play have run.
  explicit FoodBankPlay(Scene& scene, bool countDown = true)
      : scene_(scene), input_(scene.System<InputSystem>()) {
    // As the community service's panel and its food bank button do.
    TimeManager::SetStopped(true);
    scene.System<MiniGameMode>().gameType = MiniGameType::Food;
    if (!MiniGameLauncher::Instance || !MiniGameLauncher::Instance->LaunchMiniGame()) return;
    bank_ = dynamic_cast<FoodBank*>(MiniGameLauncher::Instance->CreatedMiniGame());
    if (!bank_) return;
    bank_->StartGame(1 << 30, 1, 3600);
    shelf_ = bank_->Owner().Find(FoodBank::kShelf);
    box_ = bank_->Owner().Find(FoodBank::kBox);
    if (countDown) {
      for (int i = 0; i < 240; ++i) scene.Step(Scene::kFixedStep);
    }
  }
  // Runs the count-down until the first box is built, the frame numbered measuredFrame (from 1)
  // through measured. Answers the number of the frame that built it, or -1 when none did.
  template <typename Frame>
  int CountDown(int measuredFrame, Frame&& measured) {
    for (int frame = 1; frame <= 240; ++frame) {
      frame == measuredFrame ? measured() : scene_.Step(Scene::kFixedStep);
      if (Playing()) return frame;
    }
    return -1;
  }
  bool Playing() const { return shelf_ && box_ && shelf_->ActiveInHierarchy() && shelf_->ChildCount() > 0; }
  int Boxes() const { return bank_ ? bank_->rounds : 0; }
  // The next Step is the one that builds the next box.
  bool NextBoxDue() const { return frame_ % kDragFrames == 0 && dropped_ > kPiecesABox; }
  int Placed() const { return placed_; }

  // Each slot of kDragFrames frames drags one food into the box, or, once the box holds
  // kPiecesABox, presses the done button, and in the next slot the verdict's continue button.
  void Step() {
    const int phase = frame_++ % kDragFrames;
    if (phase == 0) {
      if (dropped_ < kPiecesABox && shelf_->ChildCount() > 0) {
        from_ = Middle(*shelf_->Child(static_cast<size_t>(placed_) % shelf_->ChildCount()));
        to_ = Middle(*box_);
        input_.PointerDown(from_);
        holding_ = true;
      } else if (dropped_ == kPiecesABox) {
        bank_->Submit();
        ++dropped_;
      } else {
        bank_->StartNextRound(false);
        dropped_ = 0;
      }
    }
    if (holding_) {
      const Vec2 at = from_ + (to_ - from_) * (static_cast<float>(phase + 1) / kDragFrames);
      input_.PointerMove(at);
      if (phase == kDragFrames - 1) {
        input_.PointerUp(at);
        holding_ = false;
        ++placed_;
        ++dropped_;
      }
    }
    scene_.Step(Scene::kFixedStep);
  }

 private:
  Scene& scene_;
  InputSystem& input_;
  FoodBank* bank_ = nullptr;
  GameObject* shelf_ = nullptr;
  GameObject* box_ = nullptr;
  Vec2 from_, to_;
  bool holding_ = false;
  int frame_ = 0;
  int dropped_ = 0;
  int placed_ = 0;
};

void FoodBankFrame(benchmark::State& state) {
  BenchTown town;
  FoodBankPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the food bank did not start");
  for (auto _ : state) play.Step();
}
BENCHMARK(FoodBankFrame)->Unit(benchmark::kMicrosecond);

// Kept out of line so that callgrind can count exactly the measured frames.
[[gnu::noinline]] void MeasuredFoodBankFrames(FoodBankPlay& play) {
  for (int i = 0; i < kMeasuredFrames; ++i) play.Step();
}

void FoodBankInstructions(benchmark::State& state) {
  BenchTown town;
  FoodBankPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the food bank did not start");
  for (auto _ : state) MeasuredFoodBankFrames(play);
  state.counters["boxes"] = play.Boxes();
  state.counters["placed"] = play.Placed();
}
BENCHMARK(FoodBankInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void MeasuredNextBoxFrame(FoodBankPlay& play) {
  play.Step();
}

void NextBoxInstructions(benchmark::State& state) {
  BenchTown town;
  FoodBankPlay play(town.GetScene());
  if (!play.Playing()) state.SkipWithError("the food bank did not start");
  int measured = 0;
  for (auto _ : state) {
    for (int i = 0; i < kMeasuredFrames; ++i) {
      if (play.NextBoxDue()) {
        MeasuredNextBoxFrame(play);
        ++measured;
      } else {
        play.Step();
      }
    }
  }
  state.counters["frames"] = measured;
}
BENCHMARK(NextBoxInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void MeasuredFirstBoxFrame(Scene& scene) {
  scene.Step(Scene::kFixedStep);
}

// The count-down's last frame, which builds the first shelf and cards with nothing to reuse: one
// game finds which frame that is, a second one alike runs that frame through the measure.
void FirstBoxInstructions(benchmark::State& state) {
  int frame = -1;
  {
    BenchTown town;
    FoodBankPlay play(town.GetScene(), false);
    frame = play.CountDown(0, [] {});
  }
  BenchTown town;
  FoodBankPlay play(town.GetScene(), false);
  int built = -1;
  for (auto _ : state) built = play.CountDown(frame, [&town] { MeasuredFirstBoxFrame(town.GetScene()); });
  if (frame < 1 || built != frame) state.SkipWithError("the food bank did not start alike twice");
  state.counters["frames"] = 1;
}
BENCHMARK(FirstBoxInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
