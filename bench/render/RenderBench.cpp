// Offscreen frames of a screen shaped like the game's: a background, panels, buttons, icons, a
// dozen labels in Arabic and English, and a radial dial that moves every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// KT_SOURCE_DIR overrides the tree the benchmark was built from.
std::string Content() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return source ? std::string(source) + "/content" : std::string(KT_CONTENT_DIR);
}

struct Screen {
  Scene scene;
  Image* dial = nullptr;
  Label* coins = nullptr;
  CanvasGroup* market = nullptr;  // the second panel
};

Image& AddImage(GameObject& parent, Rect rect, const std::string& picture, unsigned rgb = 0xFFFFFF) {
  GameObject& object = parent.AddChild(picture.empty() ? "Block" : picture);
  object.Transform().Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
  Image& image = object.AddComponent<Image>(picture);
  image.color = Color::Hex(rgb);
  return image;
}

Label& AddLabel(GameObject& parent, Rect rect, const std::string& text, bool arabic, float size = 40) {
  GameObject& object = parent.AddChild("Label");
  object.Transform().Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
  Label& label = object.AddComponent<Label>(text);
  label.SetFontSize(size);
  if (arabic) {
    label.SetFont("arabic");
    label.SetAlign(TextAlign::Right);
    label.SetRightToLeft(true);
  }
  return label;
}

void Build(Screen& screen) {
  GameObject& root = screen.scene.Root();
  root.AddComponent<Canvas>();
  AddImage(root, {0, 0, 1920, 1080}, "demo/meadow");
  // A HUD strip.
  AddImage(root, {0, 0, 1920, 120}, "", 0x8FD3FF);
  AddImage(root, {40, 20, 80, 80}, "ui/coin");
  screen.coins = &AddLabel(root, {130, 20, 300, 80}, "60 EGP", false, 48);
  for (int i = 0; i < 3; ++i) AddImage(root, {1500.0f + i * 100, 20, 80, 80}, "ui/star");
  AddImage(root, {1820, 20, 80, 80}, "ui/sun");
  // Two panels of shop items, each with a title, a picture, a price and a button.
  const char* items[] = {"demo/gift", "demo/jar", "ui/star", "ui/moon", "ui/coin", "demo/gift"};
  const char* names[] = {"هدية", "حصالة", "نجمة", "قمر", "عملة", "هدية كبيرة"};
  for (int panel = 0; panel < 2; ++panel) {
    GameObject& group = root.AddChild("Panel");
    group.Transform().Stretch();
    CanvasGroup& fade = group.AddComponent<CanvasGroup>();
    if (panel == 1) screen.market = &fade;
    const float left = 80.0f + panel * 900;
    AddImage(group, {left, 180, 820, 760}, "ui/panel");
    AddLabel(group, {left + 40, 200, 740, 80}, panel == 0 ? "السوق" : "Market", panel == 0, 56);
    for (int i = 0; i < 3; ++i) {
      const float top = 300.0f + i * 210;
      AddImage(group, {left + 60, top, 160, 160}, items[panel * 3 + i]);
      AddLabel(group, {left + 240, top, 300, 70},
               panel == 0 ? names[i] : std::string("Item ") + std::to_string(i + 1), panel == 0);
      AddImage(group, {left + 560, top + 40, 220, 90}, "ui/button", 0xFFC83D);
      AddLabel(group, {left + 560, top + 40, 220, 90}, panel == 0 ? "اشتر" : "Buy", panel == 0)
          .SetAlign(TextAlign::Center);
    }
  }
  // The dial, and a row of plain tiles.
  AddImage(root, {1650, 860, 200, 200}, "ui/dial_ring");
  screen.dial = &AddImage(root, {1670, 880, 160, 160}, "ui/dial_fill", 0x3FA7A3);
  screen.dial->fillMethod = FillMethod::Radial360;
  for (int i = 0; i < 12; ++i)
    AddImage(root, {80.0f + i * 120, 980, 100, 60}, "", i % 2 ? 0xFF7A6B : 0x8E6CCF);
  screen.scene.Start();
}

void Frame(Renderer& renderer, OffscreenTarget& target, Screen& screen, long frame) {
  screen.dial->fillAmount = static_cast<float>(std::fmod(frame / 240.0, 1.0));
  renderer.Draw(screen.scene);
  SDL_RenderFlush(target.Sdl());  // the software renderer draws on flush
}

void ReportSize(benchmark::State& state, const Screen& screen) {
  state.counters["images"] = static_cast<double>(screen.scene.FindComponents<Image>().size());
  state.counters["labels"] = static_cast<double>(screen.scene.FindComponents<Label>().size());
}

// A steady screen: only the dial changes.
void BM_RenderFrame(benchmark::State& state) {
  OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Renderer renderer(target.Sdl(), {Content()});
  Screen screen;
  Build(screen);
  long frame = 0;
  Frame(renderer, target, screen, frame++);  // rasters and layouts are made once, outside the timing
  for (auto _ : state) Frame(renderer, target, screen, frame++);
  ReportSize(state, screen);
}
BENCHMARK(BM_RenderFrame)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

// The coin counter also changes every frame, so one label is laid out again each time.
void BM_RenderFrameWithChangingText(benchmark::State& state) {
  OffscreenTarget target(1920, 1080);
  Renderer renderer(target.Sdl(), {Content()});
  Screen screen;
  Build(screen);
  long frame = 0;
  Frame(renderer, target, screen, frame++);
  for (auto _ : state) {
    screen.coins->SetText(std::to_string(frame % 1000) + " EGP");
    Frame(renderer, target, screen, frame++);
  }
  ReportSize(state, screen);
}
BENCHMARK(BM_RenderFrameWithChangingText)->Unit(benchmark::kMicrosecond);

// The second panel half faded, as while it opens: the software renderer blends every pixel of
// a translucent picture the slow way.
void BM_RenderFrameFadingPanel(benchmark::State& state) {
  OffscreenTarget target(1920, 1080);
  Renderer renderer(target.Sdl(), {Content()});
  Screen screen;
  Build(screen);
  screen.market->alpha = 0.5f;
  long frame = 0;
  Frame(renderer, target, screen, frame++);
  for (auto _ : state) Frame(renderer, target, screen, frame++);
  ReportSize(state, screen);
}
BENCHMARK(BM_RenderFrameFadingPanel)->Unit(benchmark::kMicrosecond);

// The welcome's sunburst turning a little each frame over the screen: sixteen see-through
// wedges larger than the screen's height, each a plain-coloured radial fill, so triangles
// without a texture.
void BM_RenderFrameTurningSunburst(benchmark::State& state) {
  OffscreenTarget target(1920, 1080);
  Renderer renderer(target.Sdl(), {Content()});
  Screen screen;
  Build(screen);
  GameObject& rays = screen.scene.Root().AddChild("Rays");
  rays.Transform().Place({0, 0}, {0, 0}, {1400, 1400});
  rays.Transform().pivot = {0.5f, 0.5f};
  rays.Transform().anchoredPosition = {960, 540};
  for (int i = 0; i < 16; ++i) {
    GameObject& ray = rays.AddChild("Ray" + std::to_string(i));
    ray.Transform().Stretch();
    ray.Transform().localRotation = 22.5f * static_cast<float>(i);
    auto& wedge = ray.AddComponent<Image>();
    wedge.color = Color::Hex(0xFFF8EC, 0.55f);
    wedge.fillMethod = FillMethod::Radial360;
    wedge.fillAmount = 1.0f / 32;
  }
  long frame = 0;
  Frame(renderer, target, screen, frame++);
  for (auto _ : state) {
    rays.Transform().localRotation = static_cast<float>(frame % 360);
    Frame(renderer, target, screen, frame++);
  }
  ReportSize(state, screen);
}
BENCHMARK(BM_RenderFrameTurningSunburst)->Unit(benchmark::kMicrosecond);

// A cold first frame: every picture rasterised and every label laid out and its glyphs stored.
void BM_FirstFrame(benchmark::State& state) {
  OffscreenTarget target(1920, 1080);
  Screen screen;
  Build(screen);
  for (auto _ : state) {
    Renderer renderer(target.Sdl(), {Content()});
    Frame(renderer, target, screen, 0);
  }
  ReportSize(state, screen);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
