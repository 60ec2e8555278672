#pragma once
#include <optional>
#include <string>
#include <string_view>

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
  static bool Remove(const std::string& path);
  static bool Rename(const std::string& from, const std::string& to);
  static bool CreateFolders(const std::string& path);
  static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace kt
