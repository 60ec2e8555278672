/*
 * Builds the small scene the story tests play in and supplies the story sources for it.
 * ShippedStory reads the files, ParseStory loads sources without a scene, and the StoryTown
 * constructor wires the managers, arrows and dialogue box around one Flowchart. Parser and town
 * both take their operations from RegisterTownOperations, so they know the same town calls. Once
 * built, Frames moves time on and Settle plays the dialogue like a player who takes the first
 * choice.
 */
#include "tests/game/story/StoryTown.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentReferences.h"
#include "game/core/GameManager.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/journal/ActivityData.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/story/StoryRegistration.h"

namespace kt::test {

std::string SourceFolder() {
  // Without the variable, paths are relative to the working directory, so the tests then have to
  // run from the source root.
  const char* root = std::getenv("KT_SOURCE_DIR");
  return root ? root : ".";
}

const std::vector<StorySource>& ShippedStory() {
  // Read on the first call and kept for the rest of the run. Callers share it by reference and
  // take a copy to change it.
  static const std::vector<StorySource> sources = [] {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() + "/content/story")) {
      if (entry.is_regular_file() && entry.path().extension() == ".story")
        paths.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting gives the loader the same order on each machine.
    std::sort(paths.begin(), paths.end());
    std::vector<StorySource> read;
    for (const std::string& path : paths) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      read.push_back({"content/story/" + std::filesystem::path(path).filename().string(), text.str()});
    }
    return read;
  }();
  return sources;
}

void RegisterTownOperations(OperationRegistry& operations) {
  // The layouts and names registered beside the operations are not needed here; the handlers
  // act on the scene's live managers.
  static PlayerData record;
  // Static like the record, so a reference that a handler keeps to either stays valid after this
  // function returns. layouts and references end with the call.
  static ActivityData journal;
  LayoutLoader layouts;
  ContentReferences references;
  Registrations registrations{layouts, operations, references, record};
  RegisterDaycycle(registrations);
  RegisterLanguage(registrations);
  RegisterJournal(registrations, journal);
  RegisterProgress(registrations);
  RegisterStory(registrations);
}

std::shared_ptr<const Story> ParseStory(const std::vector<StorySource>& sources,
                                        std::vector<StoryError>* errors) {
  OperationRegistry operations;
  RegisterTownOperations(operations);
  // The handler does nothing, since the story is only loaded here and not run; the loader just has
  // to know the operation.
  operations.Register(std::string(Flowchart::kSetLanguage), [](std::string) {});
  StoryLoader loader(operations);
  auto story = loader.Load(sources);
  if (errors) *errors = loader.Errors();
  return story;
}

StoryTown::StoryTown(PlayerData& record, ItemList& items, const std::vector<StorySource>& sources,
                     Options options) {
  GameObject& root = scene.Root();
  root.AddChild("GameManager").AddComponent<GameManager>(record, items);
  clock = &root.AddChild("Clock").AddComponent<TimeManager>();
  clock->isHousesFinished = options.housesFinished;
  clock->maxDayTimeInSeconds = options.dayLength;
  tracker = &root.AddChild("Tracker").AddComponent<ProgressionTracker>();
  stars = &root.AddChild("Stars").AddComponent<StarsManager>();
  transactions = &root.AddChild("Transactions").AddComponent<TransactionManager>();
  GameObject& arrows = root.AddChild("Arrows");
  std::vector<Ref<GameObject>> arrowRefs;
  for (int i = 0; i < StoryManager::kArrowCount; ++i) {
    GameObject& arrow = arrows.AddChild("Arrow" + std::to_string(i));
    arrow.SetActive(false);
    arrowRefs.emplace_back(&arrow);
  }
  GameObject& housesObject = root.AddChild("HousesTutorial");
  housesObject.SetActive(false);
  houses = &housesObject.AddComponent<HousesTutorialHelper>();
  story = &root.AddChild("Story").AddComponent<Flowchart>();
  // Done before the story is loaded below, so that its calls find their operations in this
  // flowchart.
  RegisterTownOperations(story->Operations());
  manager = &story->Owner().AddComponent<StoryManager>();
  manager->storyFlowchart = story;
  manager->tutorialArrows = arrowRefs;
  manager->startsFirstRun = options.startsFirstRun;
  root.AddChild("Dialogue").AddComponent<DialogueBox>(*story);
  // Started once the scene is wired, with the manager's flowchart, arrows and startsFirstRun
  // already set. The story follows, shared from options.loaded or, if that is absent or refused,
  // loaded from sources.
  scene.Start();
  if (!options.loaded || !story->ShareStory(*options.loaded)) story->Load(sources);
}

StoryTown::~StoryTown() = default;

void StoryTown::Frames(int count) {
  for (int i = 0; i < count; ++i) scene.Step(kFrame);
}

void StoryTown::Settle(int maxFrames) {
  uint64_t noted = 0;
  // Ends when the story stops or maxFrames is used up; in the second case it returns with the
  // story still running.
  for (int frame = 0; frame < maxFrames && story->IsRunning(); ++frame) {
    const DialogueView& view = story->Dialogue();
    // A line can stay visible over several frames. Its serial tells a new line from the one
    // already noted, so it is recorded once.
    if (view.visible && view.serial != noted) {
      noted = view.serial;
      const auto running = story->Describe()["running"];
      linesShown.push_back(running.value("block", std::string()) + " at " +
                           running.value("position", std::string()));
      // Called before the line is answered below, so a test can look at the town while the line is
      // still up.
      if (onLine) onLine();
    }
    if (view.visible && !view.choices.empty()) {
      story->Choose(0);
    } else if (view.visible) {
      story->Advance();
    }
    scene.Step(kFrame);
  }
}

}  // namespace kt::test
