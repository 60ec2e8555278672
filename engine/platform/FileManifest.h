#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The files of a packaged data folder, written by the build into a file at the folder's root, for
// the places that cannot list a folder (an Android package's assets). One path a line, relative
// to the manifest's folder, with '/' between folders.
class FileManifest {
 public:
  static constexpr std::string_view kFileName = "manifest.txt";

  explicit FileManifest(std::string_view text);

  // The manifest at folder or at the nearest folder above it that has one, with folder's path
  // inside it ("" for its root); nullopt when there is none.
  struct Found;
  static std::optional<Found> Above(const std::string& folder);

  // The names of the files directly in a folder given relative to the root, sorted; empty when
  // the folder holds none.
  std::vector<std::string> FilesIn(std::string_view folder) const;
  // Whether a folder given relative to the root holds any file, at any depth.
  bool HasFolder(std::string_view folder) const;
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;  // sorted
};

struct FileManifest::Found {
  FileManifest manifest;
  std::string within;
};

}  // namespace kt
