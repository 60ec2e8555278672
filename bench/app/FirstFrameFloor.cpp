// The floor for "start to first drawn frame": an SDL program that makes the same offscreen
// software renderer the game's headless mode uses, draws one frame and writes it as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "floor.png";
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0xFF, 0xF8, 0xEC, 0xFF);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0xFF, 0x7A, 0x6B, 0xFF);
  const SDL_Rect box{760, 440, 400, 200};
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderFlush(renderer);
  const int failed = IMG_SavePNG(surface, out);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  if (failed) std::fprintf(stderr, "cannot write %s\n", out);
  return failed ? 1 : 0;
}
