#pragma once
#include <string>

#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

namespace kt {

// A software renderer drawing into memory: no window, no display, no video driver. For the
// headless mode, screenshots and tests.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);

  // False (logged) when the surface or the renderer could not be made.
  bool Valid() const { return renderer_ != nullptr; }
  SDL_Renderer* Sdl() const { return renderer_.get(); }
  Vec2 Size() const;

  // Both finish what was drawn first. False (logged) when the file cannot be written.
  bool SavePng(const std::string& path);
  SDL_Color PixelAt(int x, int y);

 private:
  void Finish();

  SurfacePtr surface_;
  RendererPtr renderer_;
};

}  // namespace kt
