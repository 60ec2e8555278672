// Cost of loading a story (parse and check) and of playing it: a line advanced, a frame of the
// dialogue box revealing a line.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace kt {
namespace {

// A story shaped like the game's: each block a few lines in three forms, a branch, a call.
std::string MakeStory(int blocks) {
  std::string text =
      "int Coins = 0\nint TutorialIndex = 0\nstring PlayerName = \"Sam\"\nstring StoryEvent = \"1\"\n"
      "speaker Guide\n  en: Mona\n  ar: منى\n  picture: dialogue/guide\n";
  for (int b = 0; b < blocks; ++b) {
    const std::string name = "Block" + std::to_string(b);
    text += "block " + name + "\n";
    text +=
        "  say Guide\n    en: Hello {PlayerName}, you have {Coins} coins.\n"
        "    ar: مرحبًا يا {PlayerName}، لديك {Coins} من العملات.\n"
        "    ar-girl: مرحبًا يا {PlayerName}، لديكِ {Coins} من العملات.\n";
    text +=
        "  if StoryEvent == \"2\" and TutorialIndex >= 5\n    call SetTutorialIndex(6)\n"
        "  elif Coins > 10\n    set Coins -= 10\n  else\n    call UnlockNextBuilding\n  end\n";
    text += "  say\n    en: Let's go on.\n    ar: هيا نتابع.\n";
    if (b + 1 < blocks) text += "  run Block" + std::to_string(b + 1) + "\n";
    text += "end\n";
  }
  return text;
}

void Register(OperationRegistry& operations) {
  operations.Register("UnlockNextBuilding", [] {});
  operations.Register("SetTutorialIndex", [](int) {});
}

void LoadStory(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  const std::string text = MakeStory(static_cast<int>(state.range(0)));
  Flowchart flowchart;
  Register(flowchart.Operations());
  for (auto _ : state) {
    StoryLoader loader(flowchart.Operations());
    auto story = loader.Load({{"bench.story", text}});
    if (!story) state.SkipWithError("the generated story does not load");
    benchmark::DoNotOptimize(story);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(LoadStory)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

// One tap: the line goes, the story runs to the next line, which is rendered in Arabic.
void AdvanceLine(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Scene scene;
  Flowchart& flowchart = scene.Root().AddChild("Story").AddComponent<Flowchart>();
  Register(flowchart.Operations());
  flowchart.Load({{"bench.story", MakeStory(30)}});
  flowchart.SetLanguage(Flowchart::Language::ArabicGirl);
  scene.Start();
  for (auto _ : state) {
    if (!flowchart.IsRunning()) flowchart.RunBlock("Block0");
    flowchart.Advance();
    benchmark::DoNotOptimize(flowchart.Dialogue().text.data());
  }
}
BENCHMARK(AdvanceLine);

// A frame while the box reveals an Arabic line, one letter a frame.
void RevealFrame(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Scene scene;
  Flowchart& flowchart = scene.Root().AddChild("Story").AddComponent<Flowchart>();
  Register(flowchart.Operations());
  flowchart.Load({{"bench.story", MakeStory(30)}});
  flowchart.SetLanguage(Flowchart::Language::ArabicBoy);
  DialogueBox& box = scene.Root().AddChild("Dialogue").AddComponent<DialogueBox>();
  box.lettersPerSecond = 60;
  scene.Start();
  for (auto _ : state) {
    if (!box.IsRevealing()) {
      state.PauseTiming();
      if (!flowchart.IsRunning()) flowchart.RunBlock("Block0");
      flowchart.Advance();
      state.ResumeTiming();
    }
    scene.Step(Scene::kFixedStep);
  }
}
BENCHMARK(RevealFrame);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
