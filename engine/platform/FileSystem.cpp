/*
 * Reads, writes and lists files, with packaged Android assets as a fallback for disk files.
 * Reading goes through SDL's streams, which can open assets; IsFolder and ListFiles turn to a
 * FileManifest when the disk gives no answer. WriteAtomic fills a temporary beside the target and
 * renames it into place, and RemoveStaleTemporaries clears those an interrupted write left behind,
 * telling them by the process number in their names. Most failures are logged here and returned as
 * false or nullopt.
 */
#include "engine/platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/platform/FileManifest.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

std::string ErrnoText() {
  // Call it before anything else that may change errno.
  return std::strerror(errno);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string TemporaryOf(const std::string& path) {
  // Process 4321 writes "save.json" through "save.json.tmp-4321". Staying in the target's folder
  // keeps both on one file system, which rename needs.
  return path + std::string(kTemporaryMark) + std::to_string(::getpid());
}

// A temporary whose writer still runs may be mid-write; any other is a crash's leftover.
bool WriterGone(std::string_view pidText) {
  int pid = 0;
  const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  // The whole rest of the name must be a positive number; otherwise the file is not taken for a
  // temporary of ours and is kept.
  if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
  // Signal 0 sends nothing and only tests for the process. Only ESRCH proves it gone; a refusal
  // for lack of permission means that it exists. Our own number counts as gone, so the cleanup
  // must not run while this process is writing the same path.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

bool WriteFully(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    // A write may take only part of the data, so the loop goes on from where it stopped; one
    // interrupted by a signal is simply repeated.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::optional<std::string> FileSystem::ReadAll(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const Sint64 size = SDL_RWsize(file);
  std::string contents;
  char chunk[64 * 1024];
  for (size_t got; (got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0;) contents.append(chunk, got);
  SDL_RWclose(file);
  // A stream that cannot say its size (a pipe) gives what it gave; a file must give all of itself.
  if (size >= 0 && static_cast<Sint64>(contents.size()) != size) {
    Log::Error("Could not read " + path);
    return std::nullopt;
  }
  return contents;
}

bool FileSystem::WriteAtomic(const std::string& path, std::string_view contents) {
  const std::string temporary = TemporaryOf(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Could not write " + path + ": " + ErrnoText());
    return false;
  }
  // The data is flushed before the rename, so that after a crash the final name does not lead to
  // contents that never reached the disk.
  const bool ok = WriteFully(fd, contents) && ::fsync(fd) == 0;
  // Saved now, because close may overwrite errno.
  const std::string failure = ok ? std::string() : ErrnoText();
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Could not write " + path + ": " + (ok ? ErrnoText() : failure));
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself is durable only once the folder is flushed.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A folder that cannot be opened or flushed does not fail the save: the new file is already in
  // place.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int FileSystem::RemoveStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  int removed = 0;
  // A folder that cannot be listed counts as empty, so nothing is removed.
  for (const std::string& file : ListFiles(folder).value_or(std::vector<std::string>())) {
    const std::string name = std::filesystem::path(file).filename().string();
    // At least one character must follow the mark, or there is no process number to test.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!WriterGone(std::string_view(name).substr(prefix.size()))) continue;
    if (Remove(file)) {
      Log::Info("Removed " + file + ", left by an interrupted save");
      ++removed;
    }
  }
  return removed;
}

bool FileSystem::Exists(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
#ifdef __ANDROID__
  // Relative paths name the package's assets, which only SDL's streams can open.
  if (SDL_RWops* asset = path.empty() || path[0] == '/' ? nullptr : SDL_RWFromFile(path.c_str(), "rb")) {
    SDL_RWclose(asset);
    return true;
  }
#endif
  return false;
}

bool FileSystem::IsFolder(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const auto found = FileManifest::Above(path);
  // A manifest lists only files, so a packaged folder counts as existing only if some file lies in
  // or below it.
  return found && found->manifest.HasFolder(found->within);
}

std::optional<std::vector<std::string>> FileSystem::ListFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    // Subfolders are left out, and so is an entry whose type cannot be determined.
    if (it->is_regular_file(ignored)) files.push_back(Join(folder, it->path().filename().string()));
  }
  if (error) {
    const auto found = FileManifest::Above(folder);
    // Keeps two cases apart: nullopt for a folder unknown to disk and manifest, an empty list for
    // one whose files all lie in subfolders.
    if (!found || !found->manifest.HasFolder(found->within)) return std::nullopt;
    // Drops what was gathered before the listing failed, so that the manifest's names are not
    // mixed with it.
    files.clear();
    for (const std::string& name : found->manifest.FilesIn(found->within))
      files.push_back(Join(folder, name));
  }
  // Directory iteration has no defined order; sorting makes the result the same each time.
  std::sort(files.begin(), files.end());
  return files;
}

bool FileSystem::Remove(const std::string& path) {
  // A file that is already absent counts as deleted.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log::Error("Could not delete " + path + ": " + ErrnoText());
  return false;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
  // An existing file at the target is replaced.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  Log::Error("Could not rename " + from + " to " + to + ": " + ErrnoText());
  return false;
}

bool FileSystem::CreateFolders(const std::string& path) {
  std::error_code error;
  // Makes missing parents too; a folder that already exists is no error.
  std::filesystem::create_directories(path, error);
  if (error) {
    Log::Error("Could not create folder " + path + ": " + error.message());
    return false;
  }
  return true;
}

std::optional<std::string> FileSystem::ProgramFolder() {
#ifdef __ANDROID__
  // Joined with an empty folder, names stay relative, which is how packaged assets are opened.
  return std::string();
#else
  char* path = SDL_GetBasePath();
  if (!path) return std::nullopt;
  // Copied first, because SDL's buffer must be released with SDL_free.
  std::string folder = path;
  SDL_free(path);
  return folder;
#endif
}

std::string FileSystem::Join(std::string_view folder, std::string_view name) {
  // Without this an empty folder would turn "a.json" into a path from the root. "data" and "data/"
  // both give "data/a.json".
  if (folder.empty()) return std::string(name);
  std::string joined(folder);
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace kt
