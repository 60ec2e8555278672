#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileManifest.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

std::vector<std::string> Names(const std::optional<std::vector<std::string>>& paths) {
  std::vector<std::string> names;
  for (const std::string& path : paths.value_or(std::vector<std::string>()))
    names.push_back(std::filesystem::path(path).filename().string());
  return names;
}

class FileManifestTest : public ::testing::Test {
 protected:
  // The same packaged folder twice: as files on the disk, and as nothing but its manifest (the
  // way a package's assets look to a program that cannot list them).
  void SetUp() override {
    for (const std::string& path : files_) ASSERT_TRUE(Write(disk_.File(path)));
    std::filesystem::create_directories(disk_.File("empty"));
    std::filesystem::create_directories(packaged_.File("content"));
    std::string manifest;
    for (const std::string& path : files_) manifest += path + "\n";
    ASSERT_TRUE(FileSystem::WriteAtomic(packaged_.File("content/manifest.txt"), manifest));
  }

  static bool Write(const std::string& path) {
    return FileSystem::CreateFolders(std::filesystem::path(path).parent_path().string()) &&
           FileSystem::WriteAtomic(path, "{}");
  }

  const std::vector<std::string> files_ = {"items.json",        "story/b.story",       "story/a.story",
                                           "layouts/town.json", "layouts/quiz/q.json", "art/town/house.svg"};
  test::TempFolder disk_;
  test::TempFolder packaged_;
};

// A folder lists the same files, in the same order, from the disk and from the manifest alone:
// the files directly in it, not its folders, wherever the manifest sits above it.
TEST_F(FileManifestTest, ListingFromTheManifestMatchesTheDisk) {
  for (const char* folder : {"story", "layouts", "layouts/quiz", "art", "art/town", "story/"}) {
    const auto onDisk = FileSystem::ListFiles(disk_.File(folder));
    ASSERT_TRUE(onDisk.has_value()) << folder;
    const auto packaged = FileSystem::ListFiles(packaged_.File("content/") + folder);
    ASSERT_TRUE(packaged.has_value()) << folder;
    EXPECT_EQ(Names(packaged), Names(onDisk)) << folder;
    EXPECT_TRUE(FileSystem::IsFolder(packaged_.File("content/") + folder)) << folder;
    for (const std::string& path : *packaged)
      EXPECT_TRUE(path.starts_with(packaged_.File("content/"))) << path;
  }
  EXPECT_EQ(Names(FileSystem::ListFiles(disk_.File("story"))),
            (std::vector<std::string>{"a.story", "b.story"}));
  EXPECT_EQ(FileSystem::ListFiles(disk_.File("empty")), std::vector<std::string>());
}

TEST_F(FileManifestTest, WhatNeitherTheDiskNorAManifestHoldsIsNoFolder) {
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"a folder the manifest lacks", packaged_.File("content/sound")},
      {"a file in the manifest", packaged_.File("content/items.json")},
      {"a name that only starts like a folder", packaged_.File("content/stor")},
      {"a folder above the manifest", packaged_.File("other")},
      {"a missing folder with no manifest", disk_.File("missing")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FileSystem::ListFiles(c.path).has_value()) << c.name;
    EXPECT_FALSE(FileSystem::IsFolder(c.path)) << c.name;
  }
  EXPECT_FALSE(FileSystem::IsFolder(disk_.File("items.json")));
  EXPECT_TRUE(FileSystem::IsFolder(disk_.File("empty")));
}

// The manifest is a file read from the package; a line that names no file inside its folder is
// dropped rather than letting a listing step outside.
TEST(FileManifest, KeepsOnlyPathsInsideItsFolder) {
  const FileManifest manifest(
      "b.json\r\n"
      "a/c.json\n"
      "\n"
      "../secret\n"
      "/etc/passwd\n"
      "a/../../x\n"
      "a//d\n"
      "./e\n"
      "a/\n"
      "b.json\n"
      "a/z.json");
  EXPECT_EQ(manifest.Paths(), (std::vector<std::string>{"a/c.json", "a/z.json", "b.json"}));
  EXPECT_EQ(manifest.FilesIn(""), std::vector<std::string>{"b.json"});
  EXPECT_EQ(manifest.FilesIn("a"), (std::vector<std::string>{"c.json", "z.json"}));
  EXPECT_TRUE(manifest.HasFolder("a"));
  EXPECT_FALSE(manifest.HasFolder(".."));
  EXPECT_FALSE(FileManifest("").HasFolder(""));
}

}  // namespace
}  // namespace kt
