/*
 * Times hit testing, a whole tap and a layout check. The first three benchmarks each build a
 * TownScreen before their timed loop, so construction is not measured. The tap benchmark also uses
 * the screen's click count to prove that its taps arrived.
 */
#include <benchmark/benchmark.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// A town-sized screen: 40 panels of 49 buttons, each with a picture and a caption (about 2,000
// objects that take input), the tap landing on the last-drawn panel's last button.
struct TownScreen {
  Scene scene;
  // Initialised from scene, so it must stay declared after it.
  InputSystem& input = scene.System<InputSystem>();
  int clicks = 0;
  Subscription counting;

  TownScreen() {
    for (int p = 0; p < 40; ++p) {
      GameObject& panel = scene.Root().AddChild("Panel");
      // Eight columns by five rows; panel 39 is column 7, row 4, placed at (1680, 864).
      const int column = p % 8, row = p / 8;
      panel.Transform().Place({0, 0}, {static_cast<float>(column) * 240, static_cast<float>(row) * 216},
                              {240, 216});
      panel.AddComponent<Image>();
      for (int b = 0; b < 49; ++b) {
        GameObject& button = panel.AddChild("Button");
        const int buttonColumn = b % 7, buttonRow = b / 7;
        button.Transform().Place(
            {0, 0}, {static_cast<float>(buttonColumn) * 34, static_cast<float>(buttonRow) * 30}, {32, 28});
        button.AddComponent<Image>();
        Button& control = button.AddComponent<Button>();
        button.AddChild("Caption").AddComponent<Label>("Buy");
        // Only the last button counts clicks. The lambda captures this, so the screen must not be
        // copied or moved.
        if (p == 39 && b == 48) counting = control.OnClick.Subscribe([this] { ++clicks; });
      }
    }
    scene.Step(Scene::kFixedStep);
  }
};

void BM_RaycastTopmost(benchmark::State& state) {
  TownScreen screen;
  // The offset (220, 195) lies in the last button, which spans 204 to 236 across and 180 to 208
  // down within its panel.
  for (auto _ : state) benchmark::DoNotOptimize(screen.input.Raycast({7 * 240 + 220, 4 * 216 + 195}));
}
BENCHMARK(BM_RaycastTopmost);

void BM_RaycastMissesEverything(benchmark::State& state) {
  TownScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.input.Raycast({1919, 1079}));
}
BENCHMARK(BM_RaycastMissesEverything);

void BM_TapAButton(benchmark::State& state) {
  TownScreen screen;
  const Vec2 at{7 * 240 + 220, 4 * 216 + 195};
  for (auto _ : state) {
    screen.input.PointerDown(at);
    screen.input.PointerUp(at);
  }
  // Exactly one click per iteration is required, or the result is reported as an error.
  if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("taps were lost");
}
BENCHMARK(BM_TapAButton);

// The per-frame cost of a 200-child row that has not changed (it must not lay out again).
void BM_UnchangedLayoutFrame(benchmark::State& state) {
  Scene scene;
  GameObject& row = scene.Root().AddChild("Row");
  auto& layout = row.AddComponent<HorizontalLayoutGroup>();
  for (int i = 0; i < 200; ++i) row.AddChild("Cell").Transform().sizeDelta = {10, 10};
  // Lays the row out before timing, so the loop meets an unchanged row from its first pass.
  layout.Rebuild();
  for (auto _ : state) layout.RebuildIfChanged();
}
BENCHMARK(BM_UnchangedLayoutFrame);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
