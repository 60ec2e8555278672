/*
 * Stands in for folder listings with a sorted list of relative paths read from a text file. The
 * constructor drops lines that are not plain paths, then sorts and removes duplicates; FilesIn and
 * HasFolder depend on that order for their binary searches. Above finds the manifest that covers a
 * folder and says where in it the folder lies, which is the form the two queries take.
 */
#include "engine/platform/FileManifest.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/FileSystem.h"

namespace kt {
namespace {

// A line that would step out of the root or name it is no file of it.
bool IsPlainPath(std::string_view path) {
  // A leading slash would make the path absolute, and a trailing one would name a folder.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    // Refuses "a//b", "./a" and "ui/../a" alike.
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// "ui", "ui/" and "ui//" all become "ui/", whose slash keeps "ui2/a.json" from matching. The root
// stays empty, a prefix of every path.
std::string PrefixOf(std::string_view folder) {
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (!prefix.empty()) prefix += '/';
  return prefix;
}

}  // namespace

FileManifest::FileManifest(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsPlainPath(line)) paths_.emplace_back(line);
    start = end + 1;
  }
  std::sort(paths_.begin(), paths_.end());
  paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
}

// For "data/ui/shop" with the manifest in "data", it tries "data/ui/shop", "data/ui" and "data",
// and returns "ui/shop" as the path within.
std::optional<FileManifest::Found> FileManifest::Above(const std::string& folder) {
  std::string at = std::filesystem::path(folder).lexically_normal().generic_string();
  while (at.size() > 1 && at.back() == '/') at.pop_back();
  if (at == ".") at.clear();
  std::string within;
  while (true) {
    if (auto text = FileSystem::ReadAll(FileSystem::Join(at, kFileName))) {
      return Found{FileManifest(*text), within};
    }
    if (at.empty() || at == "/") return std::nullopt;
    const size_t slash = at.rfind('/');
    const std::string name = slash == std::string::npos ? at : at.substr(slash + 1);
    // The name of the folder above ".." cannot be told from the text, so the climb stops.
    if (name == "..") return std::nullopt;
    within = within.empty() ? name : name + "/" + within;
    // Keeps at least one character, so "/data" leads to "/" and not to the empty relative path.
    at = slash == std::string::npos ? "" : at.substr(0, std::max<size_t>(slash, 1));
  }
}

std::vector<std::string> FileManifest::FilesIn(std::string_view folder) const {
  const std::string prefix = PrefixOf(folder);
  std::vector<std::string> names;
  // Paths sharing a prefix stand together in sorted order, so the scan stops at the first that
  // lacks it.
  for (auto it = std::lower_bound(paths_.begin(), paths_.end(), prefix);
       it != paths_.end() && it->starts_with(prefix); ++it) {
    const std::string_view rest = std::string_view(*it).substr(prefix.size());
    // A further slash means that the file lies in a subfolder.
    if (rest.find('/') == std::string_view::npos) names.emplace_back(rest);
  }
  return names;
}

bool FileManifest::HasFolder(std::string_view folder) const {
  const std::string prefix = PrefixOf(folder);
  if (prefix.empty()) return !paths_.empty();
  const auto it = std::lower_bound(paths_.begin(), paths_.end(), prefix);
  return it != paths_.end() && it->starts_with(prefix);
}

}  // namespace kt
