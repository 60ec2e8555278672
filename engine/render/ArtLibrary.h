#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ArtPiece.h"

namespace kt {

// The pictures of the art folder by name: "ui/coin" is ui/coin.svg, or else ui/coin.png (a name
// may also carry its extension). Each file is decoded once. A name that is missing, broken, or
// not a plain path inside the folder answers null and is logged once.
class ArtLibrary {
 public:
  explicit ArtLibrary(std::string artFolder) : folder_(std::move(artFolder)) {}

  const ArtPiece* Find(std::string_view name);
  // Letters, digits, '_', '-', '.' in segments joined by '/'; no empty, "." or ".." segment.
  static bool IsSafeName(std::string_view name);
  // The file of a picture name in an art folder; empty for a name that is unsafe or has no file.
  static std::string PathOf(const std::string& artFolder, std::string_view name);

 private:
  std::string folder_;
  std::map<std::string, std::unique_ptr<ArtPiece>, std::less<>> pieces_;  // null: missing or broken
};

}  // namespace kt
