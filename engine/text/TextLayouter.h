#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace kt {

// Logical UTF-8 in, lines of glyphs in visual order out: paragraphs split at line breaks, bidi
// and shaping per line, a font chosen per run of script, wrapping at spaces (a word wider than
// the box is split between characters), then alignment. Malformed UTF-8 shows U+FFFD.
class TextLayouter {
 public:
  // Pixel sizes are held to this range, so a stray value cannot ask for giant glyphs.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

  explicit TextLayouter(FontLibrary& fonts) : fonts_(fonts) {}

  TextLayout Layout(std::string_view text, const TextStyle& style) const;

 private:
  using Fonts = std::vector<const Font*>;
  struct Span {
    size_t begin;
    size_t end;
  };

  // A glyph as shaping gives it, in pixels.
  struct Shaped {
    const Font* font;
    uint32_t glyph;
    uint32_t cluster;
    float advance;
    Vec2 offset;  // y upwards, as fonts measure it
  };

  // Picks the font of every code point of a paragraph (fontOf is indexed like text).
  static void ChooseFonts(const std::vector<uint32_t>& text, Span paragraph, const Fonts& fonts,
                          std::vector<const Font*>& fontOf);
  // Glyphs of one stretch of a paragraph, left to right on screen.
  static std::vector<Shaped> Shape(const std::vector<uint32_t>& text, Span span,
                                   const std::vector<const Font*>& fontOf, bool rightToLeft);
  // Where a paragraph's lines start and end, trailing spaces left out; wordSplit is set when a
  // word had to be split between characters.
  static std::vector<Span> BreakLines(const std::vector<uint32_t>& text, Span paragraph,
                                      const std::vector<const Font*>& fontOf, bool rightToLeft, float width,
                                      bool& wordSplit);

  FontLibrary& fonts_;
};

}  // namespace kt
