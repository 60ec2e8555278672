/*
 * Checks when a text layout is reused and when it is made again. Get() is keyed by an owner's
 * address and compares text and style, Sweep() marks the end of a frame, and LayoutsMade() shows
 * whether a request cost a new layout.
 */
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextCache.h"

namespace kt {
namespace {

TEST(TextCache, LaysOutAgainOnlyWhenTextOrStyleChanges) {
  FontLibrary fonts;
  TextLayouter layouter(fonts);
  TextCache cache(layouter);
  // Only the address of this variable matters; its value is not used.
  const int owner = 0;
  TextStyle style;
  style.boxWidth = 300;

  const TextLayout* first = &cache.Get(&owner, "Day 3", style);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(&cache.Get(&owner, "Day 3", style), first);
  EXPECT_EQ(cache.LayoutsMade(), 1u);

  // Copied before the next Get() for this owner, after which first is no longer used.
  const size_t glyphs = first->glyphs.size();
  EXPECT_EQ(cache.Get(&owner, "Day 13", style).glyphs.size(), glyphs + 1);
  EXPECT_EQ(cache.LayoutsMade(), 2u);

  TextStyle changes[4] = {style, style, style, style};
  changes[0].family = "arabic";
  changes[1].pixelSize = 20;
  changes[2].boxWidth = 200;
  changes[3].align = TextAlignment::Right;
  // Each style differs from the one asked for just before it, so the first request makes a layout
  // and the second reuses it.
  for (const TextStyle& changed : changes) {
    const size_t before = cache.LayoutsMade();
    cache.Get(&owner, "Day 13", changed);
    cache.Get(&owner, "Day 13", changed);
    EXPECT_EQ(cache.LayoutsMade(), before + 1);
  }
}

TEST(TextCache, OwnersAreKeptApartAndForgottenWhenNoLongerAskedFor) {
  FontLibrary fonts;
  TextLayouter layouter(fonts);
  TextCache cache(layouter);
  const int a = 0, b = 0;
  const TextStyle style;
  cache.Get(&a, "one", style);
  cache.Get(&b, "two", style);
  EXPECT_EQ(cache.LayoutsMade(), 2u);

  cache.Sweep();  // both were used this frame
  cache.Get(&a, "one", style);
  cache.Sweep();  // b was not
  cache.Get(&a, "one", style);
  EXPECT_EQ(cache.LayoutsMade(), 2u);
  // The second sweep forgot b, which had not been asked for since the first, so this is a third
  // layout.
  cache.Get(&b, "two", style);
  EXPECT_EQ(cache.LayoutsMade(), 3u);
}

}  // namespace
}  // namespace kt
