#include "engine/render/OffscreenTarget.h"

#include <cairo.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace kt {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) Log::Error(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
}

Vec2 OffscreenTarget::Size() const {
  return surface_ ? Vec2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vec2{};
}

void OffscreenTarget::Finish() {
  if (renderer_) SDL_RenderFlush(renderer_.get());
}

bool OffscreenTarget::SavePng(const std::string& path) {
  if (!Valid()) return false;
  Finish();
  // Written row by row from the frame itself, which cairo reads as it is laid out (32-bit words
  // of unused, red, green, blue), where a converting writer would first copy the whole frame.
  // A frame is opaque, as a window shows it.
  cairo_status_t status = CAIRO_STATUS_INVALID_STRIDE;
  if (surface_->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, surface_->w)) {
    cairo_surface_t* image =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface_->pixels), CAIRO_FORMAT_RGB24,
                                            surface_->w, surface_->h, surface_->pitch);
    status = cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Error("cannot write the screenshot " + path + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

SDL_Color OffscreenTarget::PixelAt(int x, int y) {
  if (!Valid() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  Finish();
  const auto* row =
      static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
          static_cast<Uint8>(p >> 24)};
}

}  // namespace kt
