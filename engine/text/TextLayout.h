#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/text/Font.h"

namespace kt {

// One glyph placed in the text box. Positions are pixels from the box's top-left, y downwards.
struct PlacedGlyph {
  const Font* font = nullptr;
  uint32_t glyph = 0;    // index in the font
  uint32_t cluster = 0;  // index of the first code point of the text it shows
  Vec2 pen;              // where its origin sits on the baseline
};

// A line's glyphs, left to right as they appear on screen.
struct TextLine {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float left = 0;   // after alignment
  float width = 0;  // sum of advances
  float baseline = 0;
  bool rightToLeft = false;  // the paragraph's direction
};

// Laid-out text: lines top to bottom, glyphs in visual order.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0;         // widest line
  float height = 0;        // lines times the line height
  Rect ink;                // box around every drawn pixel; empty when nothing is drawn
  bool wordSplit = false;  // a word wider than the box was split between characters

  bool Empty() const { return glyphs.empty(); }
  // Top offset that places the text top (0), middle (0.5) or bottom (1) in a box this tall.
  float TopFor(float fraction, float boxHeight) const { return (boxHeight - height) * fraction; }
  // Whether the text, placed at that fraction, draws inside a box this size with every word
  // whole. Height is judged by the ink, not the line spacing: an Arabic font's spacing leaves room
  // for marks a line may not have, and a single line of it would otherwise never fit a snug box.
  bool Fits(float boxWidth, float boxHeight, float fraction) const {
    constexpr float kSlack = 0.5f;  // rounding of advances and ink
    if (wordSplit || width > boxWidth + kSlack) return false;
    const float inkTop = TopFor(fraction, boxHeight) + ink.y;
    return ink.h == 0 || (inkTop >= -kSlack && inkTop + ink.h <= boxHeight + kSlack);
  }
};

}  // namespace kt
