#include "app/demo/DemoBuilder.h"

#include "app/demo/DemoScreen.h"
#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace kt {

GameManager& DemoBuilder::Build(Scene& scene, GameData& data, const std::string& contentFolder) {
  GameObject& root = scene.Root();
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>();
  // The game manager comes first: its creation loads the record every later creation reads.
  auto& manager = root.AddChild("GameManager").AddComponent<GameManager>(data.playerData, data.itemList);
  auto& story = root.AddChild("Story").AddComponent<Flowchart>();
  root.AddChild("Demo").AddComponent<DemoScreen>();
  // Drawn last: the dialogue box sits over everything and keeps taps off the screen.
  root.AddChild("Dialogue").AddComponent<DialogueBox>(story);
  scene.Start();
  // The screen has registered the operations the story calls; now it can be checked.
  const std::string folder = FileSystem::Join(contentFolder, "story");
  if (story.LoadFiles(
          {FileSystem::Join(folder, "language.story"), FileSystem::Join(folder, "samples/sample.story")})) {
    story.RunBlock(data.playerData.isArabic ? "SetArabicBoy" : "SetEnglish");
  }
  return manager;
}

}  // namespace kt
