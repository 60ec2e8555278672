/*
 * Checks when a picture cache makes a new texture and when it reuses one. A request names a
 * picture and the size it will be drawn at; the cache rounds sizes to steps, so small changes keep
 * the same raster. TexturesMade counts the rasters, and the tests compare it and the texture
 * pointers across requests. Missing pictures get a shared placeholder instead of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PictureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// Width of the raster in pixels, as opposed to PictureTexture::size, which is the picture's own
// size.
int WidthOf(SDL_Texture* texture) {
  int w = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
  return w;
}

TEST(PictureCache, StepsAreQuarterOctavesAtLeastAsLargeAsAsked) {
  // Zero, negative and NaN sizes all end at the smallest step, and huge ones at the largest
  // texture allowed.
  EXPECT_EQ(PictureCache::StepFor(0), 1);
  EXPECT_EQ(PictureCache::StepFor(-3), 1);
  EXPECT_EQ(PictureCache::StepFor(NAN), 1);
  EXPECT_EQ(PictureCache::StepFor(256), 256);
  EXPECT_EQ(PictureCache::StepFor(1e9f), PictureCache::kMaxTextureSize);
  for (float pixels = 2; pixels < 4000; pixels *= 1.07f) {
    const int step = PictureCache::StepFor(pixels);
    EXPECT_GE(step, pixels - 0.5f);
    // Steps a quarter octave apart differ by a factor of 2^(1/4), about 1.189, so rounding up
    // overshoots by no more than that. The extra 1 allows for whole pixels.
    EXPECT_LE(step, pixels * 1.19f + 1) << pixels;
  }
}

TEST(PictureCache, SvgIsRasterisedAgainOnlyWhenTheSizeChangesNoticeably) {
  OffscreenTarget target(64, 64);
  ASSERT_TRUE(target.Valid());
  PictureCache cache(target.Sdl(), test::SourcePath("content/art"));

  const PictureTexture first = cache.Get("test/swatch", {400, 200});
  ASSERT_TRUE(first.texture);
  EXPECT_FALSE(first.placeholder);
  // The picture's own size stays 200 by 100, though the raster is at least 400 wide.
  EXPECT_EQ(first.size, (Vec2{200, 100}));
  EXPECT_GE(WidthOf(first.texture), 400);
  EXPECT_EQ(cache.TexturesMade(), 1u);

  // Small changes, and shrinking to a little over half, reuse the raster.
  for (float width : {400.0f, 410.0f, 380.0f, 300.0f, 240.0f}) {
    EXPECT_EQ(cache.Get("test/swatch", {width, width / 2}).texture, first.texture) << width;
  }
  EXPECT_EQ(cache.TexturesMade(), 1u);

  // Growing past it or shrinking far below it makes a raster of the new size...
  const PictureTexture larger = cache.Get("test/swatch", {520, 260});
  EXPECT_NE(larger.texture, first.texture);
  EXPECT_GE(WidthOf(larger.texture), 520);
  const PictureTexture smaller = cache.Get("test/swatch", {100, 50});
  EXPECT_LT(WidthOf(smaller.texture), 200);
  EXPECT_EQ(cache.TexturesMade(), 3u);
  // ...and going back and forth between kept sizes makes none.
  for (int i = 0; i < 3; ++i) {
    cache.Get("test/swatch", {400, 200});
    cache.Get("test/swatch", {520, 260});
    cache.Get("test/swatch", {100, 50});
  }
  // All three rasters are still kept, so a picture shown at several sizes at once does not make
  // them replace each other.
  EXPECT_EQ(cache.TexturesMade(), 3u);
}

TEST(PictureCache, AGrowingPictureIsRasterisedInStepsNotEveryFrame) {
  OffscreenTarget target(64, 64);
  PictureCache cache(target.Sdl(), test::SourcePath("content/art"));
  int frames = 0;
  for (float width = 100; width < 1000; width *= 1.01f, ++frames) {
    const PictureTexture drawn = cache.Get("test/swatch", {width, width / 2});
    // A raster may be slightly narrower than the drawn width before a new one is made, by 5
    // percent at most.
    ASSERT_GE(WidthOf(drawn.texture), width * 0.95f) << "never blurred by more than a twentieth";
  }
  EXPECT_GT(frames, 200);
  // From 100 to 1000 is log2(10) = 3.3 doublings, so four steps each give about 13 rasters over
  // some 230 frames; 15 leaves a little room.
  EXPECT_LE(cache.TexturesMade(), 15u);  // about four a doubling
}

TEST(PictureCache, OpaquePicturesAreToldApart) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("square.svg"),
                                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                      R"(<rect width="10" height="10" fill="#FFC83D"/></svg>)"));
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("dot.svg"),
                                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                      R"(<circle cx="5" cy="5" r="5" fill="#FFC83D"/></svg>)"));
  OffscreenTarget target(64, 64);
  PictureCache cache(target.Sdl(), folder.Path());
  EXPECT_TRUE(cache.Get("square", {100, 100}).opaque);
  EXPECT_FALSE(cache.Get("dot", {100, 100}).opaque);  // clear corners
}

TEST(PictureCache, MissingPicturesShareOnePlaceholderAndWarnOnce) {
  OffscreenTarget target(64, 64);
  test::LogCapture log;
  PictureCache cache(target.Sdl(), test::SourcePath("content/art"));
  const PictureTexture a = cache.Get("test/not_drawn_yet", {100, 100});
  const PictureTexture b = cache.Get("../../outside", {100, 100});
  // The width goes from 100 to 300, and neither the repeats nor the new sizes may warn again.
  for (int i = 0; i < 5; ++i) cache.Get("test/not_drawn_yet", {100 + 50.0f * i, 100});
  EXPECT_TRUE(a.placeholder && b.placeholder);
  ASSERT_TRUE(a.texture);
  EXPECT_EQ(a.texture, b.texture);
  // The placeholder does not count as a texture made.
  EXPECT_EQ(cache.TexturesMade(), 0u);
  // One warning for each of the two names.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace kt
