#include "engine/render/ArtPiece.h"

#include <SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Vec2 DocumentSize(RsvgHandle* svg) {
  double width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(svg, &width, &height) && width > 0 && height > 0) {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength w{}, h{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(svg, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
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
      if (a == 0 || a == 255) continue;
      auto channel = [&](int shift) {
        return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
      };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

}  // namespace

std::unique_ptr<ArtPiece> ArtPiece::Load(const std::string& path, const std::string& name) {
  std::unique_ptr<ArtPiece> piece(new ArtPiece());
  piece->name_ = name;
  if (EndsWith(path, ".svg")) {
    const std::optional<std::string> bytes = FileSystem::ReadAll(path);
    if (!bytes) {
      Log::Warning("picture " + name + " cannot be read");
      return nullptr;
    }
    GError* error = nullptr;
    // From memory, with no base file: the document cannot pull in other files.
    piece->svg_ =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &error);
    if (!piece->svg_) {
      Log::Warning("picture " + name +
                   " is not a readable SVG: " + (error ? error->message : "unknown error"));
      if (error) g_error_free(error);
      return nullptr;
    }
    piece->size_ = DocumentSize(piece->svg_);
    return piece;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("picture " + name + " is not a readable image: " + IMG_GetError());
    return nullptr;
  }
  piece->bitmap_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(loaded);
  if (!piece->bitmap_) {
    Log::Warning("picture " + name + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  piece->size_ = {static_cast<float>(piece->bitmap_->w), static_cast<float>(piece->bitmap_->h)};
  return piece;
}

ArtPiece::~ArtPiece() {
  if (svg_) g_object_unref(svg_);
}

SurfacePtr ArtPiece::Rasterize(int width, int height) const {
  if (!svg_) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    if (!warned_)
      Log::Warning("picture " + name_ + " has no room at " + std::to_string(width) + "x" +
                   std::to_string(height));
    warned_ = true;
    return nullptr;
  }
  SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * surface->h);
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  cairo_t* cr = cairo_create(target);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(svg_, cr, &viewport, &error);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (!drawn) {
    if (!warned_)
      Log::Warning("picture " + name_ + " cannot be drawn: " + (error ? error->message : "unknown error"));
    warned_ = true;
    if (error) g_error_free(error);
    return nullptr;
  }
  Unpremultiply(surface.get());
  return surface;
}

}  // namespace kt
