/*
 * Checks that glyph images get a lasting place on the atlas pages and that the pages stay bounded.
 * Both tests lay out text, look up each placed glyph by font and index, and read the atlas
 * counters. Pages may pile up during a frame; EndFrame is what brings them back within the limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"

namespace kt {
namespace {

TEST(GlyphAtlas, GlyphsAreUploadedOnceAndKeptApart) {
  OffscreenTarget target(64, 64);
  GlyphAtlas atlas(target.Sdl());
  FontLibrary fonts;
  TextLayouter layouter(fonts);
  TextStyle style;
  style.pixelSize = 48;
  const TextLayout layout = layouter.Layout("Kind Town اليوم", style);
  ASSERT_FALSE(layout.Empty());
  std::vector<AtlasGlyph> first;
  for (const PlacedGlyph& g : layout.glyphs) first.push_back(atlas.Find(*g.font, g.glyph));
  const size_t uploaded = atlas.GlyphsUploaded();
  EXPECT_GT(uploaded, 8u);
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    const AtlasGlyph again = atlas.Find(*layout.glyphs[i].font, layout.glyphs[i].glyph);
    EXPECT_EQ(again.page, first[i].page);
    EXPECT_EQ(again.uv.x, first[i].uv.x);
    EXPECT_EQ(again.uv.y, first[i].uv.y);
    const GlyphImage& image = layout.glyphs[i].font->Glyph(layout.glyphs[i].glyph);
    EXPECT_EQ(first[i].page == nullptr, image.width == 0) << "only inkless glyphs have no place";
  }
  // The second pass over the same glyphs must not have uploaded anything.
  EXPECT_EQ(atlas.GlyphsUploaded(), uploaded);
  // No two placed glyphs overlap.
  for (size_t i = 0; i < first.size(); ++i) {
    for (size_t j = i + 1; j < first.size(); ++j) {
      const SDL_FRect a = first[i].uv, b = first[j].uv;
      // Skips pairs that cannot clash: inkless glyphs, glyphs on different pages, and repeats of
      // one letter, such as the "n" in both words, which rightly share one place.
      if (!first[i].page || first[i].page != first[j].page || (a.x == b.x && a.y == b.y)) continue;
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

TEST(GlyphAtlas, TextAtManySizesOpensPagesAndThenStartsAfresh) {
  OffscreenTarget target(64, 64);
  GlyphAtlas atlas(target.Sdl());
  FontLibrary fonts;
  TextLayouter layouter(fonts);
  TextStyle style;
  size_t most = 0;
  for (int size = 200; size <= TextLayouter::kMaxPixelSize; size += 8) {
    style.pixelSize = size;
    for (const PlacedGlyph& g : layouter.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", style).glyphs) {
      // A lookup must succeed even when the page limit is already passed, since the frame still
      // needs the glyph.
      EXPECT_TRUE(atlas.Find(*g.font, g.glyph).page);
    }
    most = std::max(most, atlas.PageCount());
    atlas.EndFrame();
    EXPECT_LE(atlas.PageCount(), GlyphAtlas::kMaxPages);
  }
  // Shows that the limit really was exceeded within a frame; otherwise the check after EndFrame
  // would prove nothing.
  EXPECT_GT(most, GlyphAtlas::kMaxPages);
  EXPECT_GT(atlas.GlyphsUploaded(), 100u);
}

}  // namespace
}  // namespace kt
