/*
 * Finds pictures by name and keeps what it loads. Find looks in its table first, then checks the
 * name, resolves it to a file with PathOf and loads that, along with the path of a prepared
 * picture for an SVG. The outcome is stored under the name as asked, null included, so a failed
 * name is neither tried nor logged again.
 */
#include "engine/render/ArtLibrary.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

bool HasExtension(std::string_view name) {
  return name.ends_with(".svg") || name.ends_with(".png");
}

}  // namespace

bool ArtLibrary::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  size_t segmentStart = 0;
  // Runs one step past the end so that the last segment is checked like the others. In "ui//coin"
  // the second slash closes an empty segment, and the name is refused.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view segment = name.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

std::string ArtLibrary::PathOf(const std::string& artFolder, std::string_view name) {
  if (!IsSafeName(name)) return {};
  for (std::string_view extension : {"", ".svg", ".png"}) {
    // A name with an extension is tried only as it stands; one without is tried as .svg and then
    // .png, so "ui/coin" prefers the SVG when both exist.
    if (extension.empty() != HasExtension(name)) continue;
    std::string candidate = FileSystem::Join(artFolder, std::string(name) + std::string(extension));
    if (FileSystem::Exists(candidate)) return candidate;
  }
  return {};
}

std::string ArtLibrary::PreparedPathOf(const std::string& preparedFolder, std::string_view svgName) {
  if (preparedFolder.empty() || !svgName.ends_with(".svg")) return {};
  // Drops ".svg", so "ui/coin.svg" becomes "ui/coin.pixels" under the prepared folder.
  svgName.remove_suffix(4);
  return FileSystem::Join(preparedFolder, std::string(svgName) + ".pixels");
}

const ArtPiece* ArtLibrary::Find(std::string_view name) {
  auto found = pieces_.find(name);
  if (found != pieces_.end()) return found->second.get();

  std::unique_ptr<ArtPiece> piece;
  if (!IsSafeName(name)) {
    Log::Warning("picture name \"" + std::string(name) + "\" is not a path inside the art folder");
  } else {
    const std::string path = PathOf(folder_, name);
    if (path.empty()) {
      Log::Warning("picture " + std::string(name) + " is not in the art folder " + folder_);
    } else {
      // Adding ".svg" to a bare name is only a guess at this point; if PathOf found a PNG, svg is
      // false and this text goes unused.
      const std::string file = HasExtension(name) ? std::string(name) : std::string(name) + ".svg";
      const bool svg = path.ends_with(".svg");
      piece = ArtPiece::Load(path, std::string(name), svg ? PreparedPathOf(prepared_, file) : std::string());
    }
  }
  // The table owns the piece and drops no entries, so the returned pointer holds as long as the
  // library does.
  return pieces_.emplace(std::string(name), std::move(piece)).first->second.get();
}

}  // namespace kt
