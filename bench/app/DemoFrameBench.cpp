// Render time of one frame of the demo screen, drawn offscreen at the reference size while its
// dial fills (so one picture changes every frame, as on the game's screens).
#include <benchmark/benchmark.h>

#include "app/demo/DemoScreen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace kt {
namespace {

void DemoFrame(benchmark::State& state) {
  Scene scene;
  scene.Root().AddComponent<Canvas>();
  scene.Root().AddChild("Demo").AddComponent<DemoScreen>();
  scene.Start();
  OffscreenTarget target(1920, 1080);
  RenderSettings settings;
  settings.contentFolder = KT_CONTENT_DIR;
  Renderer renderer(target.Sdl(), settings);
  for (int i = 0; i < 10; ++i) {  // rasterise every picture once
    scene.Step(1.0f / 60);
    renderer.Draw(scene);
  }
  for (auto _ : state) {
    scene.Step(1.0f / 60);
    renderer.Draw(scene);
    target.PixelAt(0, 0);  // waits for the software renderer to finish the frame
  }
}
BENCHMARK(DemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
