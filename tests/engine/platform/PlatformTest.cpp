/*
 * Asks Platform objects for the data folder, device id, language and network state, with and
 * without overrides. What must survive a restart is kept in the data folder, so a new Platform on
 * the same temporary folder stands for a second start of the program.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

PlatformOverrides InFolder(const std::string& folder) {
  PlatformOverrides overrides;
  overrides.dataFolder = folder;
  return overrides;
}

// The desktop forms of the device's answers; on Android only the network's differs.
TEST(Platform, DataFolderIsTheUsersOwnOrTheGivenOneMadeWhenFirstAskedFor) {
  test::TempFolder temp;
  // The trailing slashes are dropped from the answer, and the missing parent "deep" is made along
  // with the folder.
  Platform given(InFolder(temp.File("deep/data//")));
  EXPECT_EQ(given.DataFolder(), temp.File("deep/data"));
  EXPECT_TRUE(FileSystem::IsFolder(temp.File("deep/data")));

  const test::ScopedEnv home("XDG_DATA_HOME", temp.File("share").c_str());
  Platform users;
  EXPECT_EQ(users.DataFolder(), temp.File("share/KindTown/KindTown"));
  EXPECT_TRUE(FileSystem::IsFolder(users.DataFolder()));
}

TEST(Platform, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
  test::TempFolder temp;
  // This Platform is gone at the end of the statement, so an equal id later can only come from the
  // stored file.
  const std::string id = Platform(InFolder(temp.Path())).DeviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Platform(InFolder(temp.Path())).DeviceId(), id) << "a second start keeps the id";

  // A kept id that is not one (cut short, edited, not hex) is replaced, and the new one kept.
  for (const char* stored : {"", "1234", "not hex at all, not hex at all!!", "\n"}) {
    // The third value is exactly 32 characters long, so a check of the length alone would accept
    // it.
    ASSERT_TRUE(FileSystem::WriteAtomic(temp.File("DeviceId"), stored));
    const std::string made = Platform(InFolder(temp.Path())).DeviceId();
    EXPECT_EQ(made.size(), 32u) << stored;
    EXPECT_EQ(FileSystem::ReadAll(temp.File("DeviceId")), made) << stored;
  }
  ASSERT_TRUE(FileSystem::WriteAtomic(temp.File("DeviceId"), "00112233445566778899aabbccddeeff\n"));
  EXPECT_EQ(Platform(InFolder(temp.Path())).DeviceId(), "00112233445566778899aabbccddeeff");
}

// SDL reads the desktop's locale from the environment, as Android's from the device's list.
TEST(Platform, DeviceLanguageIsTheFirstPreferredOneUnlessOverridden) {
  // LANGUAGE and the LC_ variables would take precedence over LANG, so they are cleared for the
  // test.
  const test::ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr),
      messages("LC_MESSAGES", nullptr), lang("LANG", "ar_EG.UTF-8");
  EXPECT_EQ(Platform().DeviceLanguage(), "ar");
  PlatformOverrides english;
  english.language = "en";
  EXPECT_EQ(Platform(english).DeviceLanguage(), "en");
}

TEST(Platform, NetworkIsReachableUnlessOffline) {
  EXPECT_TRUE(Platform().IsNetworkReachable());
  PlatformOverrides offline;
  offline.offline = true;
  EXPECT_FALSE(Platform(offline).IsNetworkReachable());
}

TEST(Platform, ProgramFolderIsTheFolderOfTheRunningProgram) {
  const std::optional<std::string> folder = FileSystem::ProgramFolder();
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(FileSystem::IsFolder(*folder)) << *folder;
  // Looks for the test program under its own file name, so renaming the build target means
  // changing this line.
  EXPECT_TRUE(FileSystem::Exists(FileSystem::Join(*folder, "engine_platform_tests"))) << *folder;
}

}  // namespace
}  // namespace kt
