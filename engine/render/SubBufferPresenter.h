#pragma once
#include <memory>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace kt {

// Shows a GL window's frame by copying only the areas that changed from its back buffer to the
// screen (GLX_MESA_copy_sub_buffer) instead of swapping. The back buffer then keeps the frame by
// itself, and a window where little moves costs no full-window copy, which is most of a frame
// where GL is emulated on the processor. Only where the window draws through GLX and the driver
// has the extension; elsewhere Open gives nothing.
class SubBufferPresenter {
 public:
  // Needs the renderer's GL context current, as it is once the renderer is made.
  static std::unique_ptr<SubBufferPresenter> Open(SDL_Renderer* renderer);
  ~SubBufferPresenter();
  SubBufferPresenter(const SubBufferPresenter&) = delete;
  SubBufferPresenter& operator=(const SubBufferPresenter&) = delete;

  // Finishes the renderer's drawing, then shows the areas (output pixels, y down) of a back
  // buffer of the given size.
  void Show(const std::vector<SDL_Rect>& areas, SDL_Point outputSize);

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  SubBufferPresenter(SDL_Renderer* renderer, void* library, void* display, unsigned long drawable,
                     CopySubBuffer copy)
      : renderer_(renderer), library_(library), display_(display), drawable_(drawable), copy_(copy) {}

  SDL_Renderer* renderer_;
  void* library_;
  void* display_;
  unsigned long drawable_;
  CopySubBuffer copy_;
};

}  // namespace kt
