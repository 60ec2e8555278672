/*
 * Loads librsvg at run time and fills a table of function pointers from it. Get runs Open on its
 * first call and hands out the same table afterwards, or null if the library or a function was
 * missing.
 */
#include "engine/render/SvgLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr const char* kLibraryFile = "librsvg-2.so.2";

// The pointer type is deduced from the field passed in, so each field's declaration sets the
// signature its symbol is cast to.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

bool Open(SvgLibrary& svg) {
  void* library = SDL_LoadObject(kLibraryFile);
  if (!library) {
    Log::Error(std::string("vector pictures cannot be drawn: ") + SDL_GetError());
    return false;
  }
  // The handle's own dependencies answer for GLib and cairo.
  const bool all = Resolve(library, "rsvg_handle_new_from_data", svg.newFromData) &&
                   Resolve(library, "rsvg_handle_get_intrinsic_size_in_pixels", svg.intrinsicSizeInPixels) &&
                   Resolve(library, "rsvg_handle_get_intrinsic_dimensions", svg.intrinsicDimensions) &&
                   Resolve(library, "rsvg_handle_render_document", svg.renderDocument) &&
                   Resolve(library, "g_object_unref", svg.objectUnref) &&
                   Resolve(library, "g_error_free", svg.errorFree) &&
                   Resolve(library, "cairo_image_surface_create_for_data", svg.imageSurfaceForData) &&
                   Resolve(library, "cairo_create", svg.create) &&
                   Resolve(library, "cairo_destroy", svg.destroy) &&
                   Resolve(library, "cairo_surface_flush", svg.surfaceFlush) &&
                   Resolve(library, "cairo_surface_destroy", svg.surfaceDestroy);
  // The chain stops at the first missing name, so SDL's error is about that one; it is read before
  // the unload can replace it.
  if (!all) {
    Log::Error(std::string("vector pictures cannot be drawn: ") + kLibraryFile +
               " lacks a function: " + SDL_GetError());
    SDL_UnloadObject(library);
  }
  return all;
}

}  // namespace

const SvgLibrary* SvgLibrary::Get() {
  static SvgLibrary svg;
  // Initialised once even when threads race to it, and a failure is remembered, so it is neither
  // retried nor logged again.
  static const bool opened = Open(svg);
  return opened ? &svg : nullptr;
}

}  // namespace kt
