/*
 * Opens an SDL window with a renderer and keeps the last frame between draws. BeginFrame picks the
 * drawing target and tells whether the old frame is still in it; Present then shows the result.
 * With areas_ set, both work on the back buffer and only the changed areas are copied. Otherwise
 * drawing goes to kept_, which Present copies whole before swapping, or straight to the back
 * buffer once keeps_ is false.
 */
#include "engine/render/WindowTarget.h"

#include "engine/platform/Log.h"
#include "engine/render/SubBufferPresenter.h"

namespace kt {

WindowTarget::WindowTarget(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no display: ") + SDL_GetError());
    return;
  }
  // Set before the steps that can return early, so the destructor still stops the subsystem.
  videoStarted_ = true;
  // SDL would show a software renderer's frames on X11 through a GL texture, which costs more
  // than the drawing itself where GL is emulated on the processor; its own path is cheap.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
  if (!renderer_) {
    Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
    return;
  }
  areas_ = SubBufferPresenter::Open(renderer_.get());
}

WindowTarget::~WindowTarget() {
  // Dependents go first: the texture and the presenter rely on the renderer, the renderer on the
  // window, and all of them on the video subsystem.
  kept_.reset();
  areas_.reset();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 WindowTarget::WindowSize() const {
  int width = 0, height = 0;
  if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool WindowTarget::BeginFrame() {
  if (!renderer_ || !keeps_) return false;
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_Point size{};
  SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
  if (areas_) {
    // A back buffer of a new size holds nothing yet.
    const bool kept = size.x == keptSize_.x && size.y == keptSize_.y;
    // It starts as 0 by 0, so the first frame at a real size is reported as not kept.
    keptSize_ = size;
    return kept;
  }
  if (kept_ && size.x == keptSize_.x && size.y == keptSize_.y) {
    if (SDL_SetRenderTarget(renderer, kept_.get()) == 0) return true;
    // A texture that can no longer be drawn into is dropped, and a new one is tried below.
    kept_.reset();
  }
  kept_.reset();
  if (size.x <= 0 || size.y <= 0) return false;
  kept_.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
  if (!kept_ || SDL_SetRenderTarget(renderer, kept_.get()) != 0) {
    Log::Warning(std::string("frames are drawn whole: the renderer cannot keep one: ") + SDL_GetError());
    kept_.reset();
    // Later frames return false at the first test instead of failing and logging again.
    keeps_ = false;
    return false;
  }
  // The copy in Present must replace the window's pixels, not blend with them by alpha.
  SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
  keptSize_ = size;
  // The texture is ready as the target, but a new one holds no frame yet.
  return false;
}

void WindowTarget::Present(const std::vector<SDL_Rect>& changed) {
  if (!renderer_) return;
  if (areas_) {
    SDL_Point size{};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    areas_->Show(changed, size);
    return;
  }
  if (kept_) {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderCopy(renderer_.get(), kept_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_.get());
}

}  // namespace kt
