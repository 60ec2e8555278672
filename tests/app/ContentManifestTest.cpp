/*
 * Compares the manifest made by the build with the folders it describes, walked at test time. Both
 * come in as macros: KT_MANIFEST is the manifest's path, KT_MANIFEST_FOLDERS the source folders
 * joined by bars. Several source folders are treated as one merged tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileManifest.h"
#include "engine/platform/FileSystem.h"

namespace kt {
namespace {

std::vector<std::string> Folders() {
  std::vector<std::string> folders;
  std::string_view rest = KT_MANIFEST_FOLDERS;
  while (!rest.empty()) {
    // For "a|b" the first pass takes "a" and drops two characters; the second finds no bar and
    // takes the rest. The min calls keep npos and the step over the bar within the text.
    const size_t bar = std::min(rest.find('|'), rest.size());
    folders.emplace_back(rest.substr(0, bar));
    rest.remove_prefix(std::min(bar + 1, rest.size()));
  }
  return folders;
}

// The manifest the build writes for the packaged content names every file of it and nothing
// else, and each of its folders lists from the manifest what it lists from the disk.
TEST(ContentManifest, ListsThePackagedContentAsTheDiskDoes) {
  const auto text = FileSystem::ReadAll(KT_MANIFEST);
  ASSERT_TRUE(text.has_value()) << KT_MANIFEST;
  const FileManifest manifest(*text);

  std::set<std::string> onDisk;
  std::set<std::string> folders = {""};
  for (const std::string& root : Folders()) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
      (entry.is_directory() ? folders : onDisk).insert(relative);
    }
  }
  EXPECT_EQ(std::set<std::string>(manifest.Paths().begin(), manifest.Paths().end()), onDisk);

  for (const std::string& folder : folders) {
    std::vector<std::string> listed;
    for (const std::string& root : Folders()) {
      // A folder may exist under just one root; elsewhere it counts as having no files.
      for (const std::string& path :
           FileSystem::ListFiles(FileSystem::Join(root, folder)).value_or(std::vector<std::string>()))
        listed.push_back(std::filesystem::path(path).filename().string());
    }
    // Sorted first because unique drops only neighbours. A name found under two roots then counts
    // once, and FilesIn must return its names in this same order.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    EXPECT_EQ(manifest.FilesIn(folder), listed) << folder;
  }
}

}  // namespace
}  // namespace kt
