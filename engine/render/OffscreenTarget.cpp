#include "engine/render/OffscreenTarget.h"

#include <SDL_image.h>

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
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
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
