#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/scene/Geometry.h"

namespace kt {

class SubBufferPresenter;

// A resizable desktop window with a hardware renderer (software when none is available).
// The window keeps its frame, so a frame may redraw only what changed: in a back buffer that is
// never swapped, shown area by area, where the driver allows it, else in a texture of its own
// that presenting copies to the window. Needs SDL's video subsystem, which it starts and stops
// itself.
class WindowTarget {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit WindowTarget(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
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
  // Shows the frame; changed: the areas (output pixels) that differ from the frame shown last.
  void Present(const std::vector<SDL_Rect>& changed);

 private:
  bool videoStarted_ = false;
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SubBufferPresenter> areas_;
  TexturePtr kept_;
  SDL_Point keptSize_{};
  bool keeps_ = true;  // whether the renderer can draw into a texture
};

}  // namespace kt
