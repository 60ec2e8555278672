#pragma once
#include <ft2build.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H

namespace kt {

// A glyph as 8-bit coverage, placed relative to the pen on the baseline (y downwards).
struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;                   // from the pen to the bitmap's left edge
  int top = 0;                    // from the baseline up to the bitmap's top edge
  std::vector<uint8_t> coverage;  // width * height, row by row
};

// One font file opened at one pixel size. Glyph images are rendered once and kept.
class Font {
 public:
  // Takes the file's bytes, shared with the other sizes of the same file; null when FreeType
  // cannot read them.
  static std::unique_ptr<Font> Open(FT_Library library, std::shared_ptr<const std::string> bytes,
                                    std::string name, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  int PixelSize() const { return pixelSize_; }
  FT_Face Face() const { return face_; }
  bool HasCharacter(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

  // Line metrics in pixels: ascent above the baseline, descent below it (both positive) and the
  // distance between baselines.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineHeight() const { return lineHeight_; }

  // An empty image for glyphs without ink (spaces) and glyphs FreeType cannot render.
  const GlyphImage& Glyph(uint32_t index) const;

 private:
  Font(std::shared_ptr<const std::string> bytes, std::string name, int pixelSize, FT_Face face);

  std::shared_ptr<const std::string> bytes_;  // FreeType reads the face from here
  std::string name_;
  int pixelSize_;
  FT_Face face_;
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  mutable std::unordered_map<uint32_t, GlyphImage> glyphs_;
};

}  // namespace kt
