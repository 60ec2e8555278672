#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ArtPiece.h"

namespace kt {

// The pictures of the art folder by name: "ui/coin" is ui/coin.svg, or else ui/coin.png (a name
// may also carry its extension). Each file is decoded once. A name that is missing, broken, or
// not a plain path inside the folder answers null and is logged once. An SVG's prepared picture,
// when there is one, is the file of the same name under the prepared folder, ending in ".pixels"
// instead of ".svg".
class ArtLibrary {
 public:
  explicit ArtLibrary(std::string artFolder, std::string preparedFolder = {})
      : folder_(std::move(artFolder)), prepared_(std::move(preparedFolder)) {}

  const ArtPiece* Find(std::string_view name);
  // Letters, digits, '_', '-', '.' in segments joined by '/'; no empty, "." or ".." segment.
  static bool IsSafeName(std::string_view name);
  // The file of a picture name in an art folder; empty for a name that is unsafe or has no file.
  static std::string PathOf(const std::string& artFolder, std::string_view name);
  // Where the prepared picture of an SVG named by its path inside the art folder is kept.
  static std::string PreparedPathOf(const std::string& preparedFolder, std::string_view svgName);

 private:
  std::string folder_;
  std::string prepared_;
  std::map<std::string, std::unique_ptr<ArtPiece>, std::less<>> pieces_;  // null: missing or broken
};

}  // namespace kt
