/*
 * Opens a font face from memory at a fixed pixel size and renders its glyphs on demand. Open does
 * the steps that can fail, so the constructor only receives a usable face, which the Font then
 * owns. Glyph fills a cache that lasts as long as the Font.
 */
#include "engine/text/Font.h"

#include <cstring>
#include <utility>

#include "engine/platform/Log.h"

namespace kt {

std::unique_ptr<Font> Font::Open(FT_Library library, std::shared_ptr<const std::string> bytes,
                                 std::string name, int pixelSize) {
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes->data()),
                         static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
    Log::Warning("font " + name + " cannot be read");
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    Log::Warning("font " + name + " has no size " + std::to_string(pixelSize));
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(std::move(bytes), std::move(name), pixelSize, face));
}

Font::Font(std::shared_ptr<const std::string> bytes, std::string name, int pixelSize, FT_Face face)
    : bytes_(std::move(bytes)), name_(std::move(name)), pixelSize_(pixelSize), face_(face) {
  const FT_Size_Metrics& metrics = face_->size->metrics;
  // FreeType gives these in 1/64 pixel, with the descender negative below the baseline: 1216
  // becomes an ascent of 19, -320 a descent of 5.
  ascent_ = metrics.ascender / 64.0f;
  descent_ = -metrics.descender / 64.0f;
  lineHeight_ = metrics.height / 64.0f;
  if (lineHeight_ <= 0) lineHeight_ = ascent_ + descent_;
}

Font::~Font() {
  // Runs before the members are destroyed, so bytes_ still exists while the face closes.
  FT_Done_Face(face_);
}

const GlyphImage& Font::Glyph(uint32_t index) const {
  auto found = glyphs_.find(index);
  if (found != glyphs_.end()) return found->second;
  // Stored before rendering, so a glyph that fails stays cached as empty and is not tried again.
  GlyphImage& image = glyphs_[index];
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return image;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return image;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.coverage.resize(static_cast<size_t>(image.width) * image.height);
  for (int row = 0; row < image.height; ++row) {
    // Rows are copied singly because pitch, the byte step between them, can exceed the width.
    std::memcpy(image.coverage.data() + static_cast<size_t>(row) * image.width,
                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, image.width);
  }
  return image;
}

}  // namespace kt
