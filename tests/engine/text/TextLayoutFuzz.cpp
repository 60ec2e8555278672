// Any bytes as label text, with any style, must lay out without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"

// The first three bytes choose the style and the rest is the text; shorter inputs are passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so that all inputs share one library and one layouter.
  static kt::FontLibrary fonts;
  static kt::TextLayouter layouter(fonts);
  if (size < 3) return 0;
  kt::TextStyle style;
  style.family = (data[0] & 1) ? "arabic" : "sans";
  style.align = static_cast<kt::TextAlignment>((data[0] >> 1) % 3);
  style.direction = static_cast<kt::TextDirection>((data[0] >> 3) % 3);
  style.wrap = (data[0] & 0x20) != 0;
  // Gives sizes from -8 to 87.
  style.pixelSize = data[1] % 96 - 8;  // includes sizes out of range
  style.boxWidth = data[2] * 4.0f;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  const kt::TextLayout layout = layouter.Layout(text, style);
  for (const kt::TextLine& line : layout.lines) {
    // A trap ends the process, which the fuzzer reports together with the input. A line's glyphs
    // must lie within the layout's.
    if (line.firstGlyph + line.glyphCount > layout.glyphs.size()) __builtin_trap();
  }
  for (const kt::PlacedGlyph& glyph : layout.glyphs) {
    if (!glyph.font || glyph.cluster >= size) __builtin_trap();
  }
  return 0;
}
