/*
 * Runs small scenes around a game manager and checks at which moments the save file is read,
 * written, tidied up and deleted. MakeScene puts the manager into the tree first, and a test adds
 * its own children after it, so creation order decides what they find in the record. Start goes as
 * far as creation, while Step also reaches the first frame. Destroying the scene is part of
 * several tests, because that is when the record is saved and the Instance pointers become null.
 * The record belongs to the fixture and outlasts the scenes that use it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/StartGamePreset.h"
#include "game/online/BackendManager.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

// Runs an action in its own creation step.
class OnCreation : public Component {
 public:
  explicit OnCreation(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void OnCreated() override { action_(); }

 private:
  std::function<void()> action_;
};

class Bootstrap : public test::RecordFixture {
 protected:
  void SetUp() override {
    // The defaults include 60 coins, the starting point of later sums: 60 + 15 = 75 after the
    // scene's end and 60 + 5 = 65 with the plain backend manager.
    LoadDefaults(record);
    ASSERT_FALSE(items.Load(ContentFolder() + "/items.json"));
  }

  // The game scene as the town builds it: the game manager comes first.
  std::unique_ptr<Scene> MakeScene() {
    auto scene = std::make_unique<Scene>();
    // The manager holds on to these objects, as the first test finds the address of items in it,
    // so both are fixture members that outlive a scene local to a test.
    scene->Root().AddChild("GameManager").AddComponent<GameManager>(record, items);
    return scene;
  }

  void WriteSave(const std::string& text) { WriteFile(SavePath(), text); }

  PlayerData record;
  ItemList items;
};

TEST_F(Bootstrap, CreationLoadsTheRecordBeforeLaterCreationStepsReadIt) {
  WriteSave(R"({"daysCount":5,"currentCoins":12,"firstTimePlay":false})");
  auto scene = MakeScene();
  std::int32_t seenDay = 0;
  scene->Root().AddChild("Tracker").AddComponent<OnCreation>(
      [&] { seenDay = GameManager::Instance->PlayerData->DaysCount(); });
  scene->Start();
  EXPECT_EQ(seenDay, 5);
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->ItemList, &items);
}

// Before the story has started once (firstTimePlay still true) a child may already have
// switched the language: a save of any kind keeps it.
TEST_F(Bootstrap, OnlyARunWithoutASaveTakesTheLanguageFromTheDevice) {
  struct Case {
    bool hasSave;
    bool firstTimePlay;
    const char* device;
    bool saved;
    bool expected;
  };
  // In each row the device language and the stored flag disagree, so the result tells which of
  // them won: the device in the first two rows, the save in the other four.
  for (const Case c : {Case{false, true, "ar", false, true}, Case{false, true, "en", true, false},
                       Case{true, true, "ar", false, false}, Case{true, true, "en", true, true},
                       Case{true, false, "ar", false, false}, Case{true, false, "en", true, true}}) {
    UseDeviceLanguage(c.device);
    // The previous case's scene saved the record when it ended, so without this a case meant to
    // have no save would find that file.
    FileSystem::Remove(SavePath());
    const std::string fields = std::string(R"({"firstTimePlay":)") + (c.firstTimePlay ? "true" : "false") +
                               R"(,"isArabic":)" + (c.saved ? "true" : "false") + "}";
    if (c.hasSave) {
      WriteSave(fields);
    } else {
      // The same values go straight into the record, so a leftover language is there for the
      // device to override.
      ASSERT_TRUE(record.ReadSaveText(fields, "authored"));
    }
    auto scene = MakeScene();
    scene->Start();
    EXPECT_EQ(record.isArabic, c.expected)
        << c.device << (c.hasSave ? " with a save" : " without one") << ", firstTimePlay " << c.firstTimePlay;
  }
}

TEST_F(Bootstrap, TheStartClearsTemporariesThatAnInterruptedSaveLeft) {
  WriteSave(R"({"currentCoins":5})");
  const std::string left = SavePath() + ".tmp-" + std::to_string(::getpid());
  WriteFile(left, R"({"currentCoins":)");
  auto scene = MakeScene();
  scene->Start();
  EXPECT_FALSE(FileSystem::Exists(left));
  EXPECT_EQ(record.CurrentCoins(), 5);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"PlayerData"});
}

TEST_F(Bootstrap, ASecondGameManagerLoadsTheRecordAgainAndRemovesItself) {
  WriteSave(R"({"currentCoins":5})");
  auto scene = MakeScene();
  // Creation goes down the children in order: the first manager loads 5 coins, this step makes
  // them 105, and the second manager's load brings back 5.
  scene->Root().AddChild("Spender").AddComponent<OnCreation>([&] { record.UpdatePlayerCoins(100); });
  scene->Root().AddChild("Second").AddComponent<GameManager>(record, items);
  scene->Step(Scene::kFixedStep);
  EXPECT_EQ(record.CurrentCoins(), 5) << "the second manager read the file again";
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->Owner().Name(), "GameManager");
  EXPECT_EQ(scene->Find("Second"), nullptr);
}

TEST_F(Bootstrap, TheEndOfTheSceneSavesTheRecord) {
  auto scene = MakeScene();
  scene->Step(Scene::kFixedStep);
  record.UpdatePlayerCoins(15);
  EXPECT_FALSE(record.DoesFileExist()) << "changing coins alone does not save";
  scene.reset();
  EXPECT_EQ(GameManager::Instance, nullptr);
  PlayerData reread;
  ASSERT_TRUE(reread.ReadSaveText(ReadFile(SavePath()), "PlayerData"));
  EXPECT_EQ(reread.CurrentCoins(), 75);
}

TEST_F(Bootstrap, ResetGameStartsANewGameThatTheReloadedSceneReadsBack) {
  UseDeviceLanguage("en");
  WriteSave(R"({"daysCount":9,"currentCoins":3,"firstTimePlay":false,"isArabic":true,"tutorialIndex":12})");
  auto scene = MakeScene();
  scene->Step(Scene::kFixedStep);
  ASSERT_EQ(record.DaysCount(), 9);

  bool fileGoneAtReload = false;
  bool reloadAsked = false;
  // The callback just takes notes and does not rebuild the scene, since ResetGame is still running
  // on a manager inside it.
  GameManager::Instance->reloadScene = [&] {
    reloadAsked = true;
    fileGoneAtReload = !record.DoesFileExist();
  };
  GameManager::Instance->ResetGame();
  ASSERT_TRUE(reloadAsked);
  EXPECT_TRUE(fileGoneAtReload);

  scene.reset();  // the old scene's end saves the reset values
  EXPECT_TRUE(record.DoesFileExist());
  scene = MakeScene();
  scene->Step(Scene::kFixedStep);
  EXPECT_EQ(record.DaysCount(), 1);
  EXPECT_EQ(record.CurrentCoins(), 60);
  EXPECT_EQ(record.tutorialIndex, 0);
  EXPECT_TRUE(record.FirstTimePlay()) << "the first-time scene runs again";
  // The reset record was saved with the old scene, and a scene that finds a save keeps its
  // language, so the device's English must have entered the record before that save.
  EXPECT_FALSE(record.isArabic) << "the language comes from the device again";
}

TEST_F(Bootstrap, WithoutAHostResetKeepsTheValuesAndQuitAsksTheHost) {
  auto scene = MakeScene();
  scene->Step(Scene::kFixedStep);
  // Capturing starts after the scene is up, so the one warning counted below comes from ResetGame
  // finding no reloadScene set.
  test::LogCapture log;
  GameManager::Instance->ResetGame();
  EXPECT_EQ(record.PlayerName(), "zu");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  bool quit = false;
  GameManager::Instance->quitApplication = [&] { quit = true; };
  GameManager::Instance->QuitGame();
  EXPECT_TRUE(quit);
}

TEST_F(Bootstrap, StartGamePresetClearsTheQuizFlagsAtTheFirstFrame) {
  WriteSave(
      R"({"firstQuiz":true,"secQuiz":true,"thirQuiz":true,"forthQuiz":true,"fifthQuiz":true,"sixthQuiz":true})");
  auto scene = MakeScene();
  scene->Root().AddChild("Preset").AddComponent<StartGamePreset>();
  scene->Start();
  EXPECT_TRUE(record.firstQuiz && record.sixthQuiz) << "not yet at creation";
  scene->Step(Scene::kFixedStep);
  EXPECT_FALSE(record.firstQuiz || record.secQuiz || record.thirQuiz || record.forthQuiz ||
               record.fifthQuiz || record.sixthQuiz);
}

// What a signed-in manager will do: the record reaches it through the same link.
class SignedInBackend : public BackendManager {
 public:
  int uploads = 0;
  bool IsLoggedIn() const override { return true; }
  void SetStats() override { ++uploads; }
};

TEST_F(Bootstrap, TheBackendManagerIsTheRecordsPublisherWhileItLives) {
  auto scene = MakeScene();
  SignedInBackend& backend = scene->Root().AddChild("Backend").AddComponent<SignedInBackend>();
  scene->Step(Scene::kFixedStep);
  record.UpdatePlayerCoins(5);
  record.ResetDay();
  // One upload is for the coins and one for the day; the allowance paid by ResetDay does not add a
  // third.
  EXPECT_EQ(backend.uploads, 2);
  scene.reset();
  EXPECT_EQ(BackendManager::Instance, nullptr);
  const std::int32_t coins = record.CurrentCoins();
  record.UpdatePlayerCoins(5);  // the record no longer points at the manager
  EXPECT_EQ(record.CurrentCoins(), coins + 5);
}

TEST_F(Bootstrap, TheBackendManagerForNowIsNeverSignedIn) {
  auto scene = MakeScene();
  BackendManager& backend = scene->Root().AddChild("Backend").AddComponent<BackendManager>();
  scene->Step(Scene::kFixedStep);
  EXPECT_FALSE(backend.IsLoggedIn());
  record.UpdatePlayerCoins(5);
  EXPECT_EQ(record.CurrentCoins(), 65);
}

}  // namespace
}  // namespace kt
