#include "game/town/TownBuilder.h"

#include <algorithm>
#include <filesystem>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScreen.h"
#include "game/daycycle/DayCycleComponents.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/JournalComponents.h"
#include "game/language/LanguageComponents.h"
#include "game/progress/ProgressComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/town/TownShell.h"

namespace kt {

TownBuilder::TownBuilder(GameData& data, ActivityData& journal, TownSettings settings)
    : data_(data), journal_(journal), settings_(std::move(settings)) {}

GameManager& TownBuilder::Build(Scene& scene) {
  GameObject& root = scene.Root();
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>();
  auto& manager = root.AddChild("GameManager").AddComponent<GameManager>(data_.playerData, data_.itemList);
  journal_.Open();

  LayoutLoader loader;
  DayCycleComponents::Register(loader);
  LanguageComponents::Register(loader, data_.playerData);
  JournalComponents::Register(loader, data_.playerData, journal_);
  SoundComponents::Register(loader, settings_.seed);
  ProgressComponents::Register(loader);
  LoadingScreen::RegisterLayout(loader);
  const bool developerKeys = settings_.developerKeys;
  loader.RegisterComponent("TownShell",
                           [developerKeys](GameObject& object, const LayoutLoader::Json&, LayoutLoader&) {
                             object.AddComponent<TownShell>(developerKeys);
                           });
  const std::string layouts = FileSystem::Join(settings_.contentFolder, "layouts");
  if (!loader.LoadFile(FileSystem::Join(layouts, "town.json"), root)) {
    Log::Error("The town cannot be built; the game shows an empty screen");
  }

  // The story comes last so its dialogue box is drawn over the town and keeps taps off it.
  auto& story = root.AddChild("Story").AddComponent<Flowchart>();
  TimeManager::RegisterStoryOperations(story.Operations());
  // The story may note what happened in the journal, in each language's own words.
  story.Operations().Register("AddActivity", [](std::string line) {
    if (ActivityLog::Instance) ActivityLog::Instance->AddActivity(line);
  });
  story.Operations().Register("AddActivity_Arabic", [](std::string line) {
    if (ActivityLog::Instance) ActivityLog::Instance->AddActivity_Arabic(line);
  });
  root.AddChild("Dialogue").AddComponent<DialogueBox>(story);
  loader.LoadFile(FileSystem::Join(layouts, "loading_screen.json"), root);

  scene.Start();
  story.LoadFiles(StoryFiles());
  return manager;
}

std::vector<std::string> TownBuilder::StoryFiles() const {
  std::vector<std::string> files;
  std::error_code error;
  const std::string folder = FileSystem::Join(settings_.contentFolder, "story");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".story")
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) Log::Warning("No story in " + folder + "; the game plays without one");
  return files;
}

}  // namespace kt
