#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// Whole-file access. Writes are atomic: a temporary file in the same folder is written, flushed
// to the disk and renamed over the target, so a crash at any moment leaves the old file or the
// new one. Failures are reported through the return value and the log, never by throwing.
class FileSystem {
 public:
  // Through SDL's file streams, which also open an Android package's assets by their relative
  // path; nullopt, without a log line, when there is no such file.
  static std::optional<std::string> ReadAll(const std::string& path);
  static bool WriteAtomic(const std::string& path, std::string_view contents);
  // Removes the temporaries of writes to path that a crash left behind: those of this process
  // and of processes no longer running. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& path);
  // A file or folder on the disk; on Android also a file among the package's assets.
  static bool Exists(const std::string& path);
  // A folder on the disk, or one that a data folder's manifest (FileManifest) lists files in.
  static bool IsFolder(const std::string& path);
  // The paths of the files directly in a folder, sorted; from the nearest manifest when the
  // folder cannot be listed (an Android package's assets). nullopt when neither can list it.
  static std::optional<std::vector<std::string>> ListFiles(const std::string& folder);
  static bool Remove(const std::string& path);
  static bool Rename(const std::string& from, const std::string& to);
  static bool CreateFolders(const std::string& path);
  // The folder holding the program, whose data a build or an install keeps beside it; "" on
  // Android, where the program's own files are its package's assets, named by relative paths.
  // nullopt when the device cannot say.
  static std::optional<std::string> ProgramFolder();
  static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace kt
