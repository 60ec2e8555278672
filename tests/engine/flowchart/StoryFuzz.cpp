// Loads a byte string as a story file; when it loads, plays each of its blocks for a while with a
// dialogue box on screen, tapping and choosing. Whatever the file holds, nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Drops each log entry, since refused inputs are the normal case here and would flood the output
  // with errors.
  kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
  kt::Scene scene;
  kt::Flowchart& flowchart = scene.Root().AddChild("Story").AddComponent<kt::Flowchart>();
  kt::OperationRegistry& operations = flowchart.Operations();
  operations.Register("UnlockNextBuilding", [] {});
  operations.Register("SetTutorialIndex",
                      [&](int index) { flowchart.SetIntegerVariable("TutorialIndex", index); });
  operations.Register("SetWishedItem", [](std::string, std::string) {});
  operations.Register("Volume", [](float) {});
  operations.Register("Flag", [](bool) {});
  // Lets a story start a block from inside a running block, so re-entry into RunBlock gets
  // exercised too.
  operations.Register("ForcePlayStoryBlock", [&](std::string block) { flowchart.RunBlock(block); });
  kt::DialogueBox& box = scene.Root().AddChild("Dialogue").AddComponent<kt::DialogueBox>();
  scene.Start();

  // The explicit size keeps zero bytes in the input from cutting the text short.
  const std::vector<kt::StorySource> sources{
      {"fuzz.story", std::string(reinterpret_cast<const char*>(data), size)}};
  kt::StoryLoader loader(operations);
  const std::shared_ptr<const kt::Story> story = loader.Load(sources);
  // The text is loaded twice: the flowchart plays its own load, while the loader's result supplies
  // the block names below.
  if (!flowchart.Load(sources) || !story) return 0;

  constexpr size_t kBlocksPlayed = 16;
  constexpr int kFramesPerBlock = 90;
  // Both caps bound the time one input can take, at most 16 * 90 = 1440 steps, even when its
  // blocks go to each other forever.
  for (size_t b = 0; b < story->blocks.size() && b < kBlocksPlayed; ++b) {
    flowchart.SetLanguage(static_cast<kt::Flowchart::Language>(b % 3));
    flowchart.RunBlock(story->blocks[b].name);
    for (int frame = 0; frame < kFramesPerBlock && flowchart.IsRunning(); ++frame) {
      scene.Step(kt::Scene::kFixedStep);
      box.Tap();
      box.Tap();
      // The index runs 0, 1, 2, so it can pass the end of a short menu or arrive with none open.
      flowchart.Choose(static_cast<size_t>(frame % 3));
      (void)flowchart.Describe();
    }
  }
  return 0;
}
