#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

namespace kt {

// An SVG rasterised ahead of time at a ladder of sizes, so that a picture drawn at one of them
// needs no SVG library at run time. The file says which source it was made from (the source's
// length and CRC-32), so a changed or different picture of the same name is never shown from a
// stale raster. Each raster is ARGB8888 with straight alpha, compressed with zstd.
class PreparedPicture {
 public:
  struct Raster {
    int side = 0;  // longest edge
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::string compressed;
  };

  // The file's text, for the given source file's bytes and what the SVG asks for.
  static std::string Encode(std::string_view source, Vec2 size, const std::vector<Raster>& rasters);
  // Null when the bytes are not a prepared picture, are damaged, or were made from another source.
  static std::optional<PreparedPicture> Decode(std::string_view file, std::string_view source);
  // One raster's compressed pixels: null when the pixels cannot be compressed.
  static std::optional<Raster> Compress(int side, const SDL_Surface& pixels, bool opaque);

  Vec2 Size() const { return size_; }
  // The smallest raster whose longest edge is at least `side`; null when none is that large.
  const Raster* AtLeast(float side) const;
  // The raster's pixels; null (logged) when they cannot be unpacked.
  static SurfacePtr Unpack(const Raster& raster);

 private:
  Vec2 size_{};
  std::vector<Raster> rasters_;  // by side, smallest first
};

}  // namespace kt
