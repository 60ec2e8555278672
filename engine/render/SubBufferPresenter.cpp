/*
 * Reaches through SDL to the GLX functions behind an OpenGL renderer on X11 and copies single
 * rectangles of its back buffer to the window. Open checks the renderer, the library, the current
 * context and the extension list in turn, and gives null if one of them falls short. What it finds
 * stays in the presenter, and Show passes the display and drawable to each copy.
 */
#include "engine/render/SubBufferPresenter.h"

#include <cstring>
#include <string_view>

#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr char kExtension[] = "GLX_MESA_copy_sub_buffer";

// Accepts whole names only, bounded by spaces or the ends of the list. Looking for "A_b" in "A_b_c
// A_b", the hit at 0 is followed by '_' and passed over; the one at 6 ends the list and counts.
bool Lists(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  const std::string_view all(extensions);
  for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::Open(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  const char* video = SDL_GetCurrentVideoDriver();
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::strncmp(info.name, "opengl", 6) != 0 || !video || std::strcmp(video, "x11") != 0)
    return nullptr;
  // The GLX library SDL has loaded, if it draws through GLX rather than EGL: a GLX context is
  // then current.
  void* library = SDL_LoadObject("libGL.so.1");
  if (!library) return nullptr;
  using GetCurrentContext = void* (*)();
  using GetCurrentDisplay = void* (*)();
  using GetCurrentDrawable = unsigned long (*)();
  using QueryExtensions = const char* (*)(void*, int);
  using GetProcAddress = void* (*)(const unsigned char*);
  auto context = reinterpret_cast<GetCurrentContext>(SDL_LoadFunction(library, "glXGetCurrentContext"));
  auto display = reinterpret_cast<GetCurrentDisplay>(SDL_LoadFunction(library, "glXGetCurrentDisplay"));
  auto drawable = reinterpret_cast<GetCurrentDrawable>(SDL_LoadFunction(library, "glXGetCurrentDrawable"));
  auto extensions = reinterpret_cast<QueryExtensions>(SDL_LoadFunction(library, "glXQueryExtensionsString"));
  auto lookUp = reinterpret_cast<GetProcAddress>(SDL_LoadFunction(library, "glXGetProcAddressARB"));
  // A missing function or display leaves the window at 0, which also skips the extension query
  // below.
  void* shown = context && display && drawable ? display() : nullptr;
  const unsigned long window = shown && context() ? drawable() : 0;
  CopySubBuffer copy = nullptr;
  // GLX may hand out an address even for a function the driver does not support, so the extension
  // list has to agree first.
  if (window && extensions && lookUp && Lists(extensions(shown, 0), kExtension))
    copy = reinterpret_cast<CopySubBuffer>(
        lookUp(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
  if (!copy) {
    SDL_UnloadObject(library);
    return nullptr;
  }
  Log::Info("the window shows only the areas that change");
  return std::unique_ptr<SubBufferPresenter>(new SubBufferPresenter(renderer, library, shown, window, copy));
}

SubBufferPresenter::~SubBufferPresenter() {
  SDL_UnloadObject(library_);
}

void SubBufferPresenter::Show(const std::vector<SDL_Rect>& areas, SDL_Point outputSize) {
  // SDL batches its draw calls, so without this the copies could miss the latest ones.
  SDL_RenderFlush(renderer_);
  const SDL_Rect whole{0, 0, outputSize.x, outputSize.y};
  for (const SDL_Rect& area : areas) {
    // Clipped to the output first, then flipped: in an output 720 high, an area at y 100 and 50
    // high starts at row 570.
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&area, &whole, &shown)) continue;
    // GL counts rows from the bottom.
    copy_(display_, drawable_, shown.x, outputSize.y - shown.y - shown.h, shown.w, shown.h);
  }
}

}  // namespace kt
