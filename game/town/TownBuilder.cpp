/*
 * Builds the whole scene in one call to Build, in an order that the later steps rely on. The
 * backend, themes and story objects come first, then the registrations fill the loader and the
 * story's operations, then the story files load, and only then the layouts that use them. A local
 * ContentReferences gathers the names used by layouts, character and story, and checks them once
 * near the end. Failures to load the characters, the quizzes or the town are logged and the build
 * goes on.
 */
#include "game/town/TownBuilder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/character/CharacterRegistration.h"
#include "game/character/CharactersAssets.h"
#include "game/charity/CharityRegistration.h"
#include "game/city/CityRegistration.h"
#include "game/core/ContentReferences.h"
#include "game/core/CoreRegistration.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/economy/EconomyRegistration.h"
#include "game/journal/ActivityData.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageRegistration.h"
#include "game/minigames/MinigamesRegistration.h"
#include "game/minigames/animals/AnimalsRegistration.h"
#include "game/minigames/foodbank/FoodBankRegistration.h"
#include "game/minigames/juice/JuiceRegistration.h"
#include "game/minigames/kidroom/KidRoomRegistration.h"
#include "game/minigames/recycling/RecyclingRegistration.h"
#include "game/minigames/sandwich/SandwichRegistration.h"
#include "game/minigames/sorting/SortingRegistration.h"
#include "game/online/BackendManager.h"
#include "game/online/OnlineRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/progress/ProgressionTables.h"
#include "game/quiz/QuizRegistration.h"
#include "game/quiz/QuizTopics.h"
#include "game/savingjar/SavingJarRegistration.h"
#include "game/shops/ShopsRegistration.h"
#include "game/sound/SoundRegistration.h"
#include "game/story/FirstTimeScene.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryRegistration.h"
#include "game/themes/ThemeManager.h"
#include "game/themes/ThemesRegistration.h"
#include "game/town/TownShell.h"

namespace kt {
namespace {

constexpr const char* kTownLayout = "town.json";
constexpr const char* kPopupLayout = "loading_screen.json";
constexpr const char* kCharactersFile = "characters.json";
constexpr const char* kArrowsPath = "Town/City/TutorialArrows/Arrow";

}  // namespace

TownBuilder::TownBuilder(GameData& data, ActivityData& journal, TownSettings settings)
    : data_(data), journal_(journal), settings_(std::move(settings)) {}

GameManager& TownBuilder::Build(Scene& scene) {
  GameObject& root = scene.Root();
  // A root that already has a Canvas keeps it.
  if (!root.GetComponent<Canvas>()) root.AddComponent<Canvas>();
  auto& manager = root.AddChild("GameManager").AddComponent<GameManager>(data_.playerData, data_.itemList);
  // Before the town's layout: the theme manager in it listens to the backend from its creation.
  BackendSettings backend;
  backend.serverUrl = settings_.serverUrl;
  root.AddChild("Backend").AddComponent<BackendManager>(std::move(backend));
  // Must follow the backend object: ThemeManager::OnInstanceCreated gives up with a warning when
  // BackendManager::Instance is null, and does not try again.
  root.AddChild("Themes").AddComponent<ThemeManager>();
  journal_.Open();
  auto& story = root.AddChild("Story").AddComponent<Flowchart>();

  auto& loader = scene.System<LayoutLoader>();
  ContentReferences references;
  // The sink captures a local by reference while the loader belongs to the scene, so the sink has
  // to be cleared before Build returns.
  loader.SetReferenceSink([&references](std::string_view kind, const std::string& name,
                                        const std::string& where) { references.Use(kind, name, where); });
  // Every Register call below works through this one bundle, so what the subsystems add meets in
  // the same loader and the same story flowchart. They have to run before the first layout is
  // loaded.
  Registrations registrations{loader, story.Operations(), references, data_.playerData, settings_.seed};
  RegisterCore(registrations, data_.itemList);
  RegisterDaycycle(registrations);
  RegisterLanguage(registrations);
  RegisterJournal(registrations, journal_);
  RegisterSound(registrations, scene.System<AudioEngine>().Sounds());
  // Shared ownership lets the tables live on after Build, for as long as a registration keeps its
  // copy of the pointer.
  auto progression = std::make_shared<ProgressionTables>();
  progression->Load(FileSystem::Join(settings_.contentFolder, "progression"));
  RegisterProgress(registrations, progression);
  RegisterStory(registrations);
  RegisterEconomy(registrations);
  RegisterCity(registrations);
  RegisterCharity(registrations);
  CharactersAssets characters;
  // Load hands back an error text when something fails; what it did load is still registered
  // below. The pictures it names go through the callback into the same check as those of the
  // layouts.
  if (auto errors = characters.Load(FileSystem::Join(settings_.contentFolder, kCharactersFile),
                                    [&references](const std::string& name, const std::string& where) {
                                      references.Use("picture", name, where);
                                    })) {
    Log::Error("The character cannot be dressed fully:\n" + *errors);
  }
  RegisterCharacter(registrations, characters);
  RegisterMinigames(registrations);
  RegisterOnline(registrations);
  RegisterThemes(registrations);
  RegisterRecycling(registrations);
  RegisterFoodBank(registrations);
  RegisterAnimals(registrations);
  RegisterShops(registrations);
  RegisterSavingJar(registrations);
  RegisterSandwich(registrations);
  RegisterJuice(registrations);
  RegisterKidRoom(registrations);
  RegisterSorting(registrations);
  // Taken from the scene's systems and not made here, so the reference passed to RegisterQuiz does
  // not end with Build.
  auto& quizTopics = scene.System<QuizTopics>();
  if (auto errors = quizTopics.Load(FileSystem::Join(settings_.contentFolder, "quizzes"))) {
    Log::Error("The quizzes cannot be played:\n" + *errors);
  }
  RegisterQuiz(registrations, quizTopics);
  const bool developerKeys = settings_.developerKeys;
  loader.Components().Declare<Flowchart>("story");
  loader.Components().Declare<DialogueBox>("dialogueBox");
  // The factory runs whenever a layout asks for a TownShell, so it carries its own copy of the
  // flag and does not depend on this builder still existing.
  loader.Components().Register<TownShell>("TownShell", [developerKeys](GameObject& object) -> TownShell& {
    return object.AddComponent<TownShell>(developerKeys);
  });
  const std::string art = FileSystem::Join(settings_.contentFolder, "art");
  // A picture counts as present when the art library finds a non-empty path for its name. The
  // folder is captured by copy, which keeps the test independent of this local.
  references.AddKind("picture",
                     [art](std::string_view name) { return !ArtLibrary::PathOf(art, name).empty(); });
  const std::string layouts = FileSystem::Join(settings_.contentFolder, "layouts");
  loader.SetFolder(layouts);
  // Layout names include their extension: "town.json" is looked up as layouts/town.json below the
  // content folder.
  references.AddKind("layout", [layouts](std::string_view name) {
    return FileSystem::Exists(FileSystem::Join(layouts, std::string(name)));
  });

  // Before anything is created: the language block that the first creation runs must find it.
  story.LoadFiles(StoryFiles());
  // There may be no loaded story, and then there are no speakers to look at. Speaker pictures are
  // named in the story and not in a layout, so they are reported here by hand; an empty name means
  // the speaker has no picture.
  if (const Story* loaded = story.LoadedStory()) {
    for (const Speaker& speaker : loaded->speakers) {
      if (!speaker.picture.empty()) references.Use("picture", speaker.picture, loaded->Where(speaker.where));
    }
  }

  // These two screens are opened by path below, not through a name in a layout, so their use is
  // recorded here to have them checked like the others.
  for (const char* screen : {kTownLayout, kPopupLayout}) references.Use("layout", screen, "the town");
  if (!loader.LoadFile(FileSystem::Join(layouts, kTownLayout), root)) {
    Log::Error("The town cannot be built; the game shows an empty screen");
  }
  // After the town, so that the clock, the tracker and the stars are ready when it starts the story.
  auto& storyManager = root.AddChild("StoryManager").AddComponent<StoryManager>();
  storyManager.storyFlowchart = &story;
  // The welcome starts the story when it ends.
  storyManager.startsFirstRun = scene.FindComponent<FirstTimeScene>() == nullptr;
  // Indexes count from 0, so the first path is "Town/City/TutorialArrows/Arrow0" and the last ends
  // in kArrowCount - 1.
  for (int i = 0; i < StoryManager::kArrowCount; ++i) {
    const std::string path = std::string(kArrowsPath) + std::to_string(i);
    GameObject* arrow = root.Find(path);
    if (!arrow) Log::Warning("The town has no tutorial arrow " + path);
    // A missing arrow is added as well, as an empty reference. This keeps position i of the list
    // equal to arrow number i; skipping it would shift all the later ones.
    storyManager.tutorialArrows.emplace_back(arrow);
  }
  // The dialogue box comes after the town so it is drawn over it and keeps taps off it.
  root.AddChild("Dialogue").AddComponent<DialogueBox>(story);
  // Loaded after the town and the dialogue box, so that its objects are drawn over both.
  loader.LoadFile(FileSystem::Join(layouts, kPopupLayout), root);
  // Has to come after both layouts, as names used by a layout loaded later would not be in the
  // collection yet.
  references.Check();
  // The loader outlives this build; screens loaded during play are checked by their own users.
  loader.SetReferenceSink(nullptr);

  // Starts only now because the story manager's flowchart, first-run flag and arrows are filled in
  // from here and not by its constructor.
  scene.Start();
  return manager;
}

// Collects the paths of the story folder's files, in the order in which the file system helper
// lists them.
std::vector<std::string> TownBuilder::StoryFiles() const {
  std::vector<std::string> files;
  const std::string folder = FileSystem::Join(settings_.contentFolder, "story");
  // A folder that cannot be listed counts as an empty one and ends in the warning below, not in a
  // failure.
  for (const std::string& path : FileSystem::ListFiles(folder).value_or(std::vector<std::string>())) {
    // The extension is compared exactly: "intro.story" is taken, while "intro.STORY" and
    // "intro.story.bak" are not.
    if (std::filesystem::path(path).extension() == ".story") files.push_back(path);
  }
  if (files.empty()) Log::Warning("No story in " + folder + "; the game plays without one");
  return files;
}

}  // namespace kt
