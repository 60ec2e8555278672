/*
 * Turns pictures from the art library into textures and keeps them by name. Get finds the piece
 * and its entry, then goes to BitmapTexture for a single texture at native size or to
 * VectorTexture for one near the drawn size. The call counter uses_ serves as the clock that
 * decides which size is dropped. A picture that fails is marked broken and draws as the
 * placeholder from then on.
 */
#include "engine/render/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace kt {

PictureCache::PictureCache(SDL_Renderer* renderer, std::string artFolder, std::string preparedFolder)
    : renderer_(renderer), art_(std::move(artFolder), std::move(preparedFolder)) {}

// Rounds up to the next power of two to a quarter: 100 gives 4 * log2 = 26.6, so 27, and 2^6.75 is
// about 108. The small subtraction keeps an exact step such as 64 from moving up to the next. NaN
// and sizes up to 1 give 1.
int PictureCache::StepFor(float pixels) {
  if (!(pixels > 1)) return 1;
  const float step = std::ceil(4 * std::log2(std::min(pixels, static_cast<float>(kMaxTextureSize))) - 1e-4f);
  return std::clamp(static_cast<int>(std::lround(std::exp2(step / 4))), 1, kMaxTextureSize);
}

PictureTexture PictureCache::Get(std::string_view name, Vec2 pixelSize) {
  ++uses_;
  const ArtPiece* piece = art_.Find(name);
  if (!piece) return {Placeholder(), {1, 1}, true, true};

  // The map's transparent comparison looks up the view directly; a string is built only for a new
  // entry.
  auto found = entries_.find(name);
  if (found == entries_.end()) found = entries_.emplace(std::string(name), Entry{}).first;
  Entry& entry = found->second;
  const Sized* sized = nullptr;
  if (!entry.broken)
    sized = piece->IsVector() ? VectorTexture(entry, *piece, pixelSize) : BitmapTexture(entry, *piece);
  if (!sized) {
    entry.broken = true;  // logged already; trying again each frame would cost the frame
    return {Placeholder(), piece->Size(), true, true};
  }
  return {sized->texture.get(), piece->Size(), false, sized->opaque};
}

const PictureCache::Sized* PictureCache::BitmapTexture(Entry& entry, const ArtPiece& piece) {
  if (entry.sizes.empty()) {
    TexturePtr texture = Upload(piece.Bitmap());
    if (!texture) return nullptr;
    // Side 0 is a filler: a bitmap has one texture whatever the drawn size, so it is neither
    // matched by size nor dropped.
    entry.sizes.push_back({0, std::move(texture), uses_, IsOpaque(piece.Bitmap())});
  }
  return &entry.sizes.front();
}

const PictureCache::Sized* PictureCache::VectorTexture(Entry& entry, const ArtPiece& piece, Vec2 pixelSize) {
  const Vec2 size = piece.Size();
  // The larger ratio wins, so neither axis lacks pixels: a 200x100 picture drawn at 100x100 has
  // ratios 0.5 and 1, and needs a longest edge of 200.
  const float scale = std::max(pixelSize.x / size.x, pixelSize.y / size.y);
  const float needed = std::max(1.0f, std::min(scale * std::max(size.x, size.y), float(kMaxTextureSize)));

  Sized* best = nullptr;
  for (Sized& sized : entry.sizes) {
    // For a need of 100, sides from about 95 to 200 will do, and the smallest of them is taken.
    const bool fits = sized.side >= needed * (1 - kUpscaleAllowed) && sized.side <= 2 * needed;
    if (fits && (!best || sized.side < best->side)) best = &sized;
  }
  if (best) {
    best->lastUse = uses_;
    return best;
  }

  // The tolerance keeps float noise from adding a pixel: 64.0005 gives 64, not 65.
  const int exact = static_cast<int>(std::ceil(needed - 1e-3f));
  int side = 0;
  SurfacePtr raster;
  bool opaque = false;
  // A prepared raster of the very size draws as sharp as one made here; a larger one is drawn
  // down, and the first one up is at most a quarter octave larger.
  if (const PreparedPicture::Raster* prepared = piece.PreparedAtLeast(static_cast<float>(exact))) {
    // May be larger than asked for; the real side is recorded so that later calls judge the fit by
    // it.
    side = prepared->side;
    raster = PreparedPicture::Unpack(*prepared);
    opaque = prepared->opaque;
  } else {
    // The first raster matches the drawn size, which draws fastest and sharpest; a growing
    // picture gets headroom, so that a tween does not rasterise it every frame.
    const bool growing = std::any_of(entry.sizes.begin(), entry.sizes.end(),
                                     [&](const Sized& sized) { return sized.side < needed; });
    // With 80 kept and 100 needed, the step is 108, which then serves growth up to about 113.
    side = growing ? StepFor(needed) : exact;
    const SDL_Point pixels = piece.RasterSize(side);
    raster = piece.Rasterize(pixels.x, pixels.y);
    opaque = raster && IsOpaque(raster.get());
  }
  TexturePtr texture = raster ? Upload(raster.get()) : nullptr;
  if (!texture) return nullptr;
  if (entry.sizes.size() >= kSizesKept) {
    auto oldest = std::min_element(entry.sizes.begin(), entry.sizes.end(),
                                   [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; });
    // Erasing destroys the texture, so a pointer from an earlier Get of this picture must not be
    // kept across calls.
    entry.sizes.erase(oldest);
  }
  entry.sizes.push_back({side, std::move(texture), uses_, opaque});
  return &entry.sizes.back();
}

bool PictureCache::IsOpaque(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

// The pixels are copied into the texture, so the caller may release the surface afterwards. Only
// successes are counted.
TexturePtr PictureCache::Upload(SDL_Surface* surface) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) {
    Log::Warning(std::string("a picture cannot become a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  ++texturesMade_;
  return texture;
}

// Made on first use and shared by all failed pictures. It bypasses Upload, so it is missing from
// TexturesMade; if it cannot be made the result is null and the next call tries again.
SDL_Texture* PictureCache::Placeholder() {
  if (placeholder_) return placeholder_.get();
  constexpr int kSide = 32, kCell = 8, kOutline = 2;
  SurfacePtr checker(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!checker) return nullptr;
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(checker->pixels) + y * checker->pitch);
    for (int x = 0; x < kSide; ++x) {
      const bool edge = x < kOutline || y < kOutline || x >= kSide - kOutline || y >= kSide - kOutline;
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      row[x] = edge ? 0xFF3B2F2F : magenta ? 0xFFFF00FF : 0xFFFFFFFF;
    }
  }
  placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, checker.get()));
  if (placeholder_) SDL_SetTextureBlendMode(placeholder_.get(), SDL_BLENDMODE_BLEND);
  return placeholder_.get();
}

}  // namespace kt
