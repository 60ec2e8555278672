#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/Font.h"

namespace kt {

// Finds font files in a list of folders and opens them per pixel size. A family is an ordered
// list of files; the layout picks, for each run of script, the first of them that has the
// characters, so one family serves mixed Arabic, Latin and digits.
class FontLibrary {
 public:
  static constexpr std::string_view kDefaultFamily = "sans";

  // Folders are searched in order. Families "sans" and "arabic" (and their "-bold" forms) are
  // defined from the Noto fonts.
  explicit FontLibrary(std::vector<std::string> folders = DefaultFolders());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The folders of KT_FONT_DIR (several may be joined by ':'), then the system's Noto folders (on
  // Android, the package's fonts folder among its assets).
  static std::vector<std::string> DefaultFolders();

  // Defines or replaces a family.
  void DefineFamily(std::string key, std::vector<std::string> files);

  // The fonts of a family at a pixel size, in preference order; files that cannot be found are
  // left out (with one warning each). An unknown family falls back to the default one. Empty
  // when no font can be found at all.
  const std::vector<const Font*>& Fonts(std::string_view family, int pixelSize);

 private:
  const Font* Open(const std::string& file, int pixelSize);
  std::shared_ptr<const std::string> Bytes(const std::string& file);

  std::vector<std::string> folders_;
  FT_Library library_ = nullptr;
  std::map<std::string, std::vector<std::string>, std::less<>> families_;
  std::map<std::string, std::shared_ptr<const std::string>> files_;  // null: not found
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::pair<std::string, int>, std::vector<const Font*>, std::less<>> resolved_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace kt
