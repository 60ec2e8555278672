#include "engine/render/WindowTarget.h"

#include "engine/platform/Log.h"

namespace kt {

WindowTarget::WindowTarget(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no display: ") + SDL_GetError());
    return;
  }
  videoStarted_ = true;
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return;
  }
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) {
    Log::Warning(std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
}

WindowTarget::~WindowTarget() {
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 WindowTarget::WindowSize() const {
  int width = 0, height = 0;
  if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void WindowTarget::Present() {
  if (renderer_) SDL_RenderPresent(renderer_.get());
}

}  // namespace kt
