#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/MiniGameMode.h"
#include "game/town/TownBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// The town built from a copy of the shipped content that a test may break first, on a first run
// (no save file) in the language given.
class Town : public ::testing::Test {
 protected:
  Town() {
    const char* source = std::getenv("KT_SOURCE_DIR");
    fs::copy(fs::path(source ? source : ".") / "content", Content(), fs::copy_options::recursive);
  }
  ~Town() override {
    scene_.reset();
    Platform::SetCurrent(nullptr);
  }

  std::string Content() const { return content_.File("content"); }
  void Edit(const std::string& file, const std::function<void(std::string&)>& change) const {
    const std::string path = Content() + "/" + file;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string edited = text.str();
    change(edited);
    std::ofstream(path, std::ios::trunc) << edited;
  }
  void Build(const std::string& language) {
    PlatformOverrides overrides;
    overrides.dataFolder = data_.Path();
    overrides.language = language;
    overrides.offline = true;
    platform_ = std::make_unique<Platform>(overrides);
    Platform::SetCurrent(platform_.get());
    ASSERT_FALSE(game_.Load(Content()));
    Reload();
  }
  // A new scene in place of the old one, as a new game or a language switch makes it.
  void Reload() {
    scene_.reset();
    scene_ = std::make_unique<Scene>();
    scene_->System<AudioEngine>().Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    TownBuilder(game_, journal_, {Content(), 1, false}).Build(*scene_);
    scene_->Step(1.0f / 60);
  }
  Flowchart& Story() { return *scene_->FindComponent<Flowchart>(); }

  test::TempFolder content_;
  test::TempFolder data_;
  std::unique_ptr<Platform> platform_;
  GameData game_;
  ActivityData journal_;
  std::unique_ptr<Scene> scene_;
  test::LogCapture log_;
};

TEST_F(Town, AFirstRunInArabicTellsTheStoryInArabic) {
  Build("ar");
  EXPECT_TRUE(game_.playerData.isArabic);
  ASSERT_TRUE(Story().HasStory());
  EXPECT_EQ(Story().CurrentLanguage(), Flowchart::Language::ArabicBoy);
}

TEST_F(Town, AReloadWithTheJournalOpenStillLetsTheDayRollOver) {
  Build("en");
  ASSERT_NE(ActivityLog::Instance, nullptr);
  ActivityLog::Instance->Open();
  ASSERT_EQ(scene_->System<MiniGameMode>().gameType, MiniGameType::Panels);
  Reload();
  ASSERT_NE(TimeManager::Instance, nullptr);
  TimeManager& clock = *TimeManager::Instance;
  EXPECT_FALSE(clock.stopTimer);
  clock.FinishedHouses();
  clock.currentTime = clock.maxDayTimeInSeconds;
  scene_->Step(1.0f / 60);
  EXPECT_EQ(game_.playerData.DaysCount(), 2);
}

TEST_F(Town, AStoryWithoutALanguageBlockIsRefusedNamingTheBlock) {
  Edit("story/language.story",
       [](std::string& text) { text.replace(text.find("SetArabicGirl"), 13, "SetArabicGal"); });
  Build("en");
  EXPECT_FALSE(Story().HasStory());
  EXPECT_TRUE(
      log_.Has(LogLevel::Error, "no block 'SetArabicGirl', which the game runs when the language changes"));
}

TEST_F(Town, APictureALayoutNamesThatTheArtLacksIsAnErrorWithTheFileAndObjectPath) {
  Edit("layouts/hud.json",
       [](std::string& text) { text.replace(text.find("hud/coin_plate"), 14, "hud/coin_plat"); });
  Build("en");
  EXPECT_TRUE(log_.Has(LogLevel::Error, ".json, object Town/HUD/"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "there is no picture \"hud/coin_plat\""));
}

}  // namespace
}  // namespace kt
