#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>
#include <filesystem>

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

}  // namespace
}  // namespace kt
