#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/SdlHandles.h"

namespace kt {

// A texture to draw a picture with, and the picture's own size (for keeping its aspect).
struct PictureTexture {
  SDL_Texture* texture = nullptr;
  Vec2 size{1, 1};
  bool placeholder = false;
  bool opaque = false;  // every pixel fully covered, so it may be drawn without blending
};

// Textures of the art library's pictures for one SDL renderer. An SVG is rasterised at the size
// it is drawn, and its texture is reused while it is drawn at most a twentieth larger or down to
// half as large; a picture that grows past that is rasterised a quarter octave ahead, so a
// tween rasterises it a few times, not every frame. A picture prepared ahead of time at a step
// at least that large is unpacked instead of rasterised. A few sizes of each picture are kept. A
// picture that cannot be found or decoded draws as a magenta and white checker with a dark outline.
class PictureCache {
 public:
  static constexpr int kMaxTextureSize = 4096;
  static constexpr size_t kSizesKept = 3;
  static constexpr float kUpscaleAllowed = 0.05f;

  // preparedFolder: the art folder's prepared pictures (ArtLibrary); empty for none.
  PictureCache(SDL_Renderer* renderer, std::string artFolder, std::string preparedFolder = {});

  // pixelSize: how large it is drawn, in output pixels.
  PictureTexture Get(std::string_view name, Vec2 pixelSize);
  // How many textures were made from pictures (rasterised or uploaded) so far.
  size_t TexturesMade() const { return texturesMade_; }

  // The raster side (longest edge) for drawing a picture whose longest side is `pixels` long.
  static int StepFor(float pixels);
  // Whether every pixel of an ARGB8888 surface is fully covered.
  static bool IsOpaque(const SDL_Surface* surface);

 private:
  struct Sized {
    int side;  // longest edge of the raster
    TexturePtr texture;
    unsigned long lastUse;
    bool opaque;
  };
  struct Entry {
    std::vector<Sized> sizes;
    bool broken = false;
  };

  SDL_Texture* Placeholder();
  TexturePtr Upload(SDL_Surface* surface);
  const Sized* VectorTexture(Entry& entry, const ArtPiece& piece, Vec2 pixelSize);
  const Sized* BitmapTexture(Entry& entry, const ArtPiece& piece);

  SDL_Renderer* renderer_;
  ArtLibrary art_;
  std::map<std::string, Entry, std::less<>> entries_;
  TexturePtr placeholder_;
  unsigned long uses_ = 0;
  size_t texturesMade_ = 0;
};

}  // namespace kt
