// The floor for "start to the first town frame in a window": an SDL program that opens the
// window the game opens, with the same renderer choice, hint and frame texture, presents one
// cleared frame and ends. Plain SDL on purpose: linking the engine would load its libraries too
// and raise the floor.
#include <SDL.h>

int main() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Window* window = SDL_CreateWindow("Kind Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                        720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Texture* kept =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (kept) SDL_SetRenderTarget(renderer, kept);
  SDL_SetRenderDrawColor(renderer, 0xFF, 0xF8, 0xEC, 0xFF);
  SDL_RenderClear(renderer);
  if (kept) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, kept, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
  if (kept) SDL_DestroyTexture(kept);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
