#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/PreparedPicture.h"
#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace kt {

// One picture file, decoded: SVG kept as a document to rasterise at any size, PNG as pixels. An
// SVG with a prepared picture made from it is parsed only when it is drawn at a size that was not
// prepared.
class ArtPiece {
 public:
  // Null, with a warning naming the picture, when the file cannot be read or decoded.
  // preparedPath: where the SVG's prepared picture would be (empty: none).
  static std::unique_ptr<ArtPiece> Load(const std::string& path, const std::string& name,
                                        const std::string& preparedPath = {});
  ~ArtPiece();
  ArtPiece(const ArtPiece&) = delete;
  ArtPiece& operator=(const ArtPiece&) = delete;

  bool IsVector() const { return !source_.empty(); }
  // The size the file asks for, in pixels.
  Vec2 Size() const { return size_; }
  // The width and height of a raster of this picture whose longest edge is `side`.
  SDL_Point RasterSize(int side) const;
  // The smallest prepared raster whose longest edge is at least `side`; null when none is.
  const PreparedPicture::Raster* PreparedAtLeast(float side) const;
  // An SVG drawn at this size: straight (not premultiplied) alpha, SDL_PIXELFORMAT_ARGB8888;
  // null (logged once) when the document cannot be drawn, and for a PNG.
  SurfacePtr Rasterize(int width, int height) const;
  // The decoded PNG, SDL_PIXELFORMAT_ARGB8888; null for SVG.
  SDL_Surface* Bitmap() const { return bitmap_.get(); }

 private:
  ArtPiece() = default;
  // Makes the SVG document; size, when given, gets the size it asks for.
  bool Parse(Vec2* size) const;

  std::string name_;
  std::string source_;  // the SVG's bytes
  mutable RsvgHandle* svg_ = nullptr;
  std::optional<PreparedPicture> prepared_;
  SurfacePtr bitmap_;
  Vec2 size_{};
  mutable bool warned_ = false;
};

}  // namespace kt
