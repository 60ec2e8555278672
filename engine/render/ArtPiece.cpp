/*
 * Loads one picture file and hands out its pixels. An SVG's bytes stay in source_, whose being
 * non-empty is what marks a piece as vector; any other file becomes an ARGB8888 bitmap at once.
 * Load takes an SVG's size from its prepared picture when that decodes and otherwise parses the
 * document, so Rasterize may be the first to need the handle and then calls Parse itself. Cairo
 * draws straight into the memory of an SDL surface, whose alpha is converted afterwards. The
 * handle and the warning flag change inside const methods, without a lock.
 */
#include "engine/render/ArtPiece.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/SvgLibrary.h"

namespace kt {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Tries the size in pixels first, then the viewBox, then a fixed square. Zero or negative sizes
// are passed over because RasterSize divides by the longer side.
Vec2 DocumentSize(const SvgLibrary& library, RsvgHandle* svg) {
  double width = 0, height = 0;
  if (library.intrinsicSizeInPixels(svg, &width, &height) && width > 0 && height > 0) {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength w{}, h{};
  RsvgRectangle viewBox{};
  library.intrinsicDimensions(svg, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
    return {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
  }
  return {100, 100};
}

// Cairo keeps premultiplied alpha; SDL blends straight alpha.
void Unpremultiply(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Alpha 0 would divide by zero, and at 255 both forms of alpha are the same.
      if (a == 0 || a == 255) continue;
      auto channel = [&](int shift) {
        // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The cap keeps a channel larger than its alpha from spilling into the next one.
        return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
      };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

}  // namespace

std::unique_ptr<ArtPiece> ArtPiece::Load(const std::string& path, const std::string& name,
                                         const std::string& preparedPath) {
  std::unique_ptr<ArtPiece> piece(new ArtPiece());
  piece->name_ = name;
  if (EndsWith(path, ".svg")) {
    std::optional<std::string> bytes = FileSystem::ReadAll(path);
    if (!bytes) {
      Log::Warning("picture " + name + " cannot be read");
      return nullptr;
    }
    piece->source_ = std::move(*bytes);
    // A prepared file that is absent, unreadable or refused by Decode is no failure: prepared_
    // stays empty and the SVG is parsed below.
    if (!preparedPath.empty() && FileSystem::Exists(preparedPath)) {
      if (const std::optional<std::string> file = FileSystem::ReadAll(preparedPath))
        piece->prepared_ = PreparedPicture::Decode(*file, piece->source_);
    }
    if (piece->prepared_) {
      // The document is not parsed here, so an SVG that cannot be parsed shows up only when
      // Rasterize is called.
      piece->size_ = piece->prepared_->Size();
      return piece;
    }
    if (!piece->Parse(&piece->size_)) return nullptr;
    return piece;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("picture " + name + " is not a readable image: " + IMG_GetError());
    return nullptr;
  }
  piece->bitmap_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
  // The conversion made a new surface, so the loaded one is released whether or not it succeeded.
  SDL_FreeSurface(loaded);
  if (!piece->bitmap_) {
    Log::Warning("picture " + name + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  piece->size_ = {static_cast<float>(piece->bitmap_->w), static_cast<float>(piece->bitmap_->h)};
  return piece;
}

// Needs svg_ to be null on entry, since a new handle replaces the old one without releasing it. On
// failure svg_ stays null and size is left untouched.
bool ArtPiece::Parse(Vec2* size) const {
  const SvgLibrary* library = SvgLibrary::Get();
  if (!library) return false;
  GError* error = nullptr;
  // From memory, with no base file: the document cannot pull in other files.
  svg_ = library->newFromData(reinterpret_cast<const guint8*>(source_.data()), source_.size(), &error);
  if (!svg_) {
    Log::Warning("picture " + name_ +
                 " is not a readable SVG: " + (error ? error->message : "unknown error"));
    if (error) library->errorFree(error);
    return false;
  }
  if (size) *size = DocumentSize(*library, svg_);
  return true;
}

ArtPiece::~ArtPiece() {
  // A handle exists only if Parse got the library, which is why Get() is used here without a test.
  if (svg_) SvgLibrary::Get()->objectUnref(svg_);
}

SDL_Point ArtPiece::RasterSize(int side) const {
  // Both edges use one factor, which keeps the aspect: 200x50 at side 64 gives 0.32 and so 64x16.
  // The minimum of 1 keeps a very thin picture from rounding to an empty raster.
  const float fit = side / std::max(size_.x, size_.y);
  return {std::max(1, static_cast<int>(std::lround(size_.x * fit))),
          std::max(1, static_cast<int>(std::lround(size_.y * fit)))};
}

const PreparedPicture::Raster* ArtPiece::PreparedAtLeast(float side) const {
  return prepared_ ? prepared_->AtLeast(side) : nullptr;
}

SurfacePtr ArtPiece::Rasterize(int width, int height) const {
  if (source_.empty()) return nullptr;
  if (!svg_) {
    // While there is no handle, warned_ also keeps a failed parse from being repeated. Once there
    // is one, the flag only silences the log and drawing is tried on each call.
    if (warned_ || !Parse(nullptr)) {
      warned_ = true;
      return nullptr;
    }
  }
  const SvgLibrary& library = *SvgLibrary::Get();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    if (!warned_)
      Log::Warning("picture " + name_ + " has no room at " + std::to_string(width) + "x" +
                   std::to_string(height));
    warned_ = true;
    return nullptr;
  }
  SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->h);
  // Cairo borrows the surface's pixels, so the surface must outlive target. Both formats are
  // 32-bit words with alpha on top, and the pitch serves as the stride.
  cairo_surface_t* target = library.imageSurfaceForData(static_cast<unsigned char*>(surface->pixels),
                                                        CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  cairo_t* cr = library.create(target);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  const bool drawn = library.renderDocument(svg_, cr, &viewport, &error);
  library.destroy(cr);
  // Pending drawing must reach the pixels before they are read below.
  library.surfaceFlush(target);
  library.surfaceDestroy(target);
  if (!drawn) {
    if (!warned_)
      Log::Warning("picture " + name_ + " cannot be drawn: " + (error ? error->message : "unknown error"));
    warned_ = true;
    if (error) library.errorFree(error);
    return nullptr;
  }
  // Done only after cairo has let go of the pixels, as it works on premultiplied ones.
  Unpremultiply(surface.get());
  return surface;
}

}  // namespace kt
