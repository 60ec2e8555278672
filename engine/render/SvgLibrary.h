#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>

namespace kt {

// librsvg (with GLib under it), opened on the first picture that needs it: a start whose art is
// all prepared never loads it, nor its few dozen libraries. Its cairo functions come from the
// same handle, so they are the ones librsvg draws with.
struct SvgLibrary {
  decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
  decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  decltype(&cairo_image_surface_create_for_data) imageSurfaceForData = nullptr;
  decltype(&cairo_create) create = nullptr;
  decltype(&cairo_destroy) destroy = nullptr;
  decltype(&cairo_surface_flush) surfaceFlush = nullptr;
  decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;

  // Null, logged once, when the library or one of its functions cannot be found. Opened once
  // for the process and never closed: GLib does not support being unloaded.
  static const SvgLibrary* Get();
};

}  // namespace kt
