// The floor for the CPU of a still town: the same window, renderer and pace as the game's
// window mode, drawing nothing but the cleared frame. Runs until killed.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "app/FramePacer.h"
#include "engine/render/WindowTarget.h"

int main() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  kt::WindowTarget window("Kind Town floor");
  if (!window.Valid()) return 1;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window.Window());
  kt::FramePacer pacer(kt::FramePacer::PeriodOf(
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0));
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    std::this_thread::sleep_for(std::chrono::duration<double>(pacer.WaitBeforeFrame(now)));
    SDL_SetRenderDrawColor(window.Sdl(), 0xFF, 0xF8, 0xEC, 0xFF);
    SDL_RenderClear(window.Sdl());
    SDL_Rect whole{};
    SDL_GetRendererOutputSize(window.Sdl(), &whole.w, &whole.h);
    window.Present({whole});
  }
}
