#pragma once
#include <string>

#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

namespace kt {

// A resizable desktop window with a hardware renderer (software when none is available).
// Frames are drawn into a texture of the window's own that keeps them, so a frame may redraw
// only what changed; presenting copies it to the window. Needs SDL's video subsystem, which it
// starts and stops itself.
class WindowTarget {
 public:
  explicit WindowTarget(const std::string& title, int width = 1280, int height = 720);
  ~WindowTarget();
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  // False (logged) when no window could be opened.
  bool Valid() const { return renderer_ != nullptr; }
  SDL_Window* Window() const { return window_.get(); }
  SDL_Renderer* Sdl() const { return renderer_.get(); }
  // In window coordinates, the ones pointer events use (smaller than the drawn pixels on
  // high-density screens).
  Vec2 WindowSize() const;
  // Points drawing at the kept frame. False when it holds nothing to keep (it was just made,
  // for a new size, or the renderer cannot keep one): the whole frame must be drawn.
  bool BeginFrame();
  void Present();

 private:
  bool videoStarted_ = false;
  WindowPtr window_;
  RendererPtr renderer_;
  TexturePtr kept_;
  SDL_Point keptSize_{};
  bool keeps_ = true;  // whether the renderer can draw into a texture
};

}  // namespace kt
