#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace kt {

// One picture file, decoded: SVG kept as a document to rasterise at any size, PNG as pixels.
class ArtPiece {
 public:
  // Null, with a warning naming the picture, when the file cannot be read or decoded.
  static std::unique_ptr<ArtPiece> Load(const std::string& path, const std::string& name);
  ~ArtPiece();
  ArtPiece(const ArtPiece&) = delete;
  ArtPiece& operator=(const ArtPiece&) = delete;

  bool IsVector() const { return svg_ != nullptr; }
  // The size the file asks for, in pixels.
  Vec2 Size() const { return size_; }
  // An SVG drawn at this size: straight (not premultiplied) alpha, SDL_PIXELFORMAT_ARGB8888;
  // null (logged once) when the document cannot be drawn, and for a PNG.
  SurfacePtr Rasterize(int width, int height) const;
  // The decoded PNG, SDL_PIXELFORMAT_ARGB8888; null for SVG.
  SDL_Surface* Bitmap() const { return bitmap_.get(); }

 private:
  ArtPiece() = default;
  std::string name_;
  RsvgHandle* svg_ = nullptr;
  SurfacePtr bitmap_;
  Vec2 size_{};
  mutable bool warned_ = false;
};

}  // namespace kt
