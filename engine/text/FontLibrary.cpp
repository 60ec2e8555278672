/*
 * Turns a family name and a pixel size into a list of opened fonts, keeping what it finds at three
 * levels: bytes by file, fonts by file and size, and font lists by family and size. Fonts asks
 * Open for each file of the family, and Open asks Bytes, which searches the folders. Failures are
 * kept as well, so a missing file costs one search and one warning. The Font pointers handed out
 * belong to fonts_ and stay valid until the library is destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <cstdlib>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace kt {

FontLibrary::FontLibrary(std::vector<std::string> folders) : folders_(std::move(folders)) {
  if (FT_Init_FreeType(&library_) != 0) {
    Log::Error("FreeType cannot start; text will not be drawn");
    library_ = nullptr;
  }
  DefineFamily("sans", {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf"});
  DefineFamily("sans-bold", {"NotoSans-Bold.ttf", "NotoSansArabic-Bold.ttf"});
  DefineFamily("arabic", {"NotoNaskhArabic-Regular.ttf", "NotoSans-Regular.ttf"});
  DefineFamily("arabic-bold", {"NotoNaskhArabic-Bold.ttf", "NotoSans-Bold.ttf"});
}

FontLibrary::~FontLibrary() {
  // The lists hold plain pointers into fonts_, so they go first.
  resolved_.clear();
  fonts_.clear();  // faces go before the library that made them
  if (library_) FT_Done_FreeType(library_);
}

std::vector<std::string> FontLibrary::DefaultFolders() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("KT_FONT_DIR")) {
    std::string_view list = env;
    // Empty parts are skipped, so "a::b" gives a and b. Without a colon left, substr takes the
    // whole rest and the loop ends.
    while (!list.empty()) {
      const size_t colon = list.find(':');
      const std::string_view folder = list.substr(0, colon);
      if (!folder.empty()) folders.emplace_back(folder);
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  for (std::string& folder : Platform::FontFolders()) folders.push_back(std::move(folder));
  return folders;
}

void FontLibrary::DefineFamily(std::string key, std::vector<std::string> files) {
  // Lists resolved from the old files must go, or Fonts would keep returning them. This also ends
  // any reference Fonts returned for this family; the opened fonts themselves stay.
  std::erase_if(resolved_, [&](const auto& entry) { return entry.first.first == key; });
  families_[std::move(key)] = std::move(files);
}

const std::vector<const Font*>& FontLibrary::Fonts(std::string_view family, int pixelSize) {
  auto known = families_.find(family);
  if (known == families_.end()) {
    // insert reports true only for a new entry, so each unknown name is logged once however often
    // it is asked for.
    if (warned_.insert("family:" + std::string(family)).second) {
      Log::Warning("unknown font family \"" + std::string(family) + "\"; using \"" +
                   std::string(kDefaultFamily) + "\"");
    }
    known = families_.find(kDefaultFamily);
  }
  static const std::vector<const Font*> kNone;
  if (known == families_.end()) return kNone;

  // Keyed by the family actually found, so unknown names share the default family's list.
  auto key = std::make_pair(known->first, pixelSize);
  auto found = resolved_.find(key);
  if (found != resolved_.end()) return found->second;
  std::vector<const Font*> fonts;
  for (const std::string& file : known->second) {
    if (const Font* font = Open(file, pixelSize)) fonts.push_back(font);
  }
  if (fonts.empty() && warned_.insert("empty:" + known->first).second) {
    Log::Warning("no font of family \"" + known->first + "\" was found; its text is not drawn");
  }
  // An empty list is stored too. Map entries do not move, so the reference survives later
  // additions and ends only when DefineFamily replaces the family.
  return resolved_.emplace(std::move(key), std::move(fonts)).first->second;
}

const Font* FontLibrary::Open(const std::string& file, int pixelSize) {
  auto key = std::make_pair(file, pixelSize);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  std::unique_ptr<Font> font;
  if (auto bytes = Bytes(file); bytes && library_) {
    font = Font::Open(library_, std::move(bytes), file, pixelSize);
  }
  // A null font is stored as well, so a file that failed at this size is not tried again.
  return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

std::shared_ptr<const std::string> FontLibrary::Bytes(const std::string& file) {
  auto found = files_.find(file);
  if (found != files_.end()) return found->second;
  std::shared_ptr<const std::string> bytes;
  // The first folder that has the file wins, so a file in an earlier folder hides one of the same
  // name further on.
  for (const std::string& folder : folders_) {
    if (auto contents = FileSystem::ReadAll(FileSystem::Join(folder, file))) {
      bytes = std::make_shared<const std::string>(std::move(*contents));
      break;
    }
  }
  if (!bytes) Log::Warning("font file " + file + " is in none of the font folders");
  return files_.emplace(file, std::move(bytes)).first->second;
}

}  // namespace kt
