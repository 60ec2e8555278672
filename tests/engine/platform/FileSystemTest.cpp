#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  test::TempFolder temp_;
  const std::string& folder_ = temp_.Path();
};

TEST_F(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  const std::string path = FileSystem::Join(folder_, "PlayerData");
  ASSERT_TRUE(FileSystem::WriteAtomic(path, "first"));
  ASSERT_TRUE(FileSystem::WriteAtomic(path, "second"));
  EXPECT_EQ(FileSystem::ReadAll(path), "second");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, 1u);
}

// A crash between writing the temporary and renaming it leaves the temporary behind for good
// unless the next start clears it; a temporary another running writer may still be filling stays.
TEST_F(FileSystemTest, StaleTemporariesOfAFileAreRemovedAndLiveOnesKept) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a process that is certainly gone
  const std::string path = FileSystem::Join(folder_, "PlayerData");
  const std::string gone = path + ".tmp-" + std::to_string(child);
  const std::string mine = path + ".tmp-" + std::to_string(::getpid());
  const std::string live = path + ".tmp-" + std::to_string(::getppid());
  const std::string other = FileSystem::Join(folder_, "ActivityData.tmp-" + std::to_string(child));
  const std::string strange = path + ".tmp-notapid";
  for (const std::string& file : {path, gone, mine, live, other, strange}) {
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "x"));
  }
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries(path), 2);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    left.push_back(entry.path().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected{path, live, other, strange};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST_F(FileSystemTest, FailedWriteLogsAnErrorAndReportsIt) {
  // A folder that is not there fails the same way for every user, root included.
  const std::string path = FileSystem::Join(folder_, "missing/PlayerData");
  test::LogCapture log;
  EXPECT_FALSE(FileSystem::WriteAtomic(path, "lost"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Could not write"));
  EXPECT_FALSE(FileSystem::Exists(path));
}

TEST_F(FileSystemTest, MissingFilesReadAsNothing) {
  EXPECT_FALSE(FileSystem::ReadAll(FileSystem::Join(folder_, "none")).has_value());
  EXPECT_FALSE(FileSystem::Exists(FileSystem::Join(folder_, "none")));
  EXPECT_TRUE(FileSystem::Remove(FileSystem::Join(folder_, "none")));
}

// Reads go through SDL's file streams (which open an Android package's assets too): on the disk
// every byte comes back, whatever the size, and a folder is no file.
TEST_F(FileSystemTest, ReadsGiveTheWholeFileAndNothingForAFolder) {
  std::string big(200 * 1024 + 7, 'a');
  for (size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>(i % 256);  // zeros too
  struct Case {
    const char* name;
    std::string contents;
  };
  const Case cases[] = {{"empty", ""}, {"small", "{\"isArabic\":true}"}, {"bigger than a chunk", big}};
  for (const Case& c : cases) {
    const std::string path = FileSystem::Join(folder_, c.name);
    ASSERT_TRUE(FileSystem::WriteAtomic(path, c.contents));
    EXPECT_EQ(FileSystem::ReadAll(path), c.contents) << c.name;
  }
  test::LogCapture log;
  EXPECT_FALSE(FileSystem::ReadAll(folder_).has_value());
  EXPECT_TRUE(FileSystem::Exists(folder_));
}

}  // namespace
}  // namespace kt
