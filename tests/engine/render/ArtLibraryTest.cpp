/*
 * Checks how pictures are looked up by name in an art folder and turned into pixels. Names are
 * first held to a strict form, then Find returns a shared piece that is either a vector, drawn at
 * whatever size Rasterize is asked for, or a bitmap with fixed pixels. The tests use a checked-in
 * swatch or write small files to a temporary folder, then compare pixels as 32-bit ARGB values.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/ArtLibrary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// The pitch is in bytes and may include padding, so the row is found on a byte pointer before the
// cast to 32-bit pixels. The surface must have four bytes a pixel, and x and y must lie inside it.
uint32_t PixelOf(const SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                           y * surface->pitch)[x];
}

TEST(ArtLibrary, NamesMustStayInsideTheArtFolder) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"ui/coin", true},    {"test/swatch.svg", true}, {"a-b_c.d/e9", true},   {"", false},
               {"../secret", false}, {"ui/../../x", false},     {"/etc/passwd", false}, {"ui//coin", false},
               {"ui/", false},       {"./ui/coin", false},      {"ui\\coin", false},    {"ui/co in", false},
               {"ui/coin\n", false}, {"C:coin", false}};
  for (const Case& c : cases) EXPECT_EQ(ArtLibrary::IsSafeName(c.name), c.safe) << c.name;
  // The explicit length of 12 keeps the null inside the string. Passed as a plain C string it
  // would end after "ui/coin", which is a good name.
  EXPECT_FALSE(ArtLibrary::IsSafeName(std::string("ui/coin\0.svg", 12)));
}

TEST(ArtLibrary, FindsSvgByNameAndKeepsItsSize) {
  ArtLibrary art(test::SourcePath("content/art"));
  const ArtPiece* swatch = art.Find("test/swatch");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(art.Find("test/swatch.svg") != nullptr, true);
  EXPECT_EQ(art.Find("test/swatch"), swatch);  // decoded once
  EXPECT_TRUE(swatch->IsVector());
  EXPECT_EQ(swatch->Size(), (Vec2{200, 100}));

  // Drawn at any size, with the quarters where the file puts them.
  const SurfacePtr small = swatch->Rasterize(40, 20);
  const SurfacePtr large = swatch->Rasterize(800, 400);
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small->w, 40);
  EXPECT_EQ(large->h, 400);
  // The samples sit in the middle of each quarter: at 800 by 400, (200, 100) is top left, (600,
  // 100) top right and (600, 300) bottom right. In the 40 by 20 raster, (10, 15) is bottom left.
  EXPECT_EQ(PixelOf(large.get(), 200, 100), 0xFF8FD3FFu);
  EXPECT_EQ(PixelOf(large.get(), 600, 100), 0xFF7CCB5Bu);
  EXPECT_EQ(PixelOf(large.get(), 600, 300), 0xFFF6D98Bu);
  EXPECT_EQ(PixelOf(small.get(), 10, 15), 0xFFFF7A6Bu);
}

TEST(ArtLibrary, SemiTransparentSvgComesOutWithStraightAlpha) {
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(
      folder.File("glass.svg"),
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#FF8000" fill-opacity="0.5"/></svg>)"));
  ArtLibrary art(folder.Path());
  const ArtPiece* glass = art.Find("glass");
  ASSERT_TRUE(glass);
  const SurfacePtr pixels = glass->Rasterize(4, 4);
  ASSERT_TRUE(pixels);
  const uint32_t p = PixelOf(pixels.get(), 2, 2);
  // Half opacity gives alpha 0.5 * 255, about 128. Straight alpha leaves red at 255 and green at
  // 128; premultiplied colours would come out near 128 and 64.
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 255, 2);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 2);
}

TEST(ArtLibrary, PngLoadsAndAnSvgOfTheSameNameWins) {
  test::TempFolder folder;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(surface);
  SDL_FillRect(surface.get(), nullptr, 0xFF3FA7A3);
  ASSERT_EQ(IMG_SavePNG(surface.get(), folder.File("sea.png").c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(surface.get(), folder.File("both.png").c_str()), 0);
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("both.svg"),
                                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"));
  ArtLibrary art(folder.Path());
  const ArtPiece* sea = art.Find("sea");
  ASSERT_TRUE(sea);
  EXPECT_FALSE(sea->IsVector());
  EXPECT_EQ(sea->Size(), (Vec2{3, 2}));
  ASSERT_TRUE(sea->Bitmap());
  EXPECT_EQ(PixelOf(sea->Bitmap(), 1, 1), 0xFF3FA7A3u);
  // A bitmap piece gives no raster, even at its own size; its pixels come from Bitmap().
  EXPECT_FALSE(sea->Rasterize(3, 2));
  ASSERT_TRUE(art.Find("both"));
  EXPECT_TRUE(art.Find("both")->IsVector());
  // An extension in the name picks that very file, which is the way to reach a PNG hidden behind
  // an SVG of the same name.
  ASSERT_TRUE(art.Find("both.png"));
  EXPECT_FALSE(art.Find("both.png")->IsVector());
}

TEST(ArtLibrary, MissingBrokenOrUnsafePicturesWarnOnceEach) {
  test::TempFolder folder;
  ASSERT_TRUE(
      FileSystem::WriteAtomic(folder.File("cut.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width="));
  // The file starts with a valid PNG signature, so it fails in decoding and not for lack of one.
  ASSERT_TRUE(
      FileSystem::WriteAtomic(folder.File("noise.png"), std::string("\x89PNG\r\n\x1a\n garbage", 17)));
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("empty.svg"), ""));
  test::LogCapture log;
  ArtLibrary art(folder.Path());
  const char* names[] = {"nowhere", "cut", "noise", "empty", "../cut"};
  for (int round = 0; round < 3; ++round) {
    for (const char* name : names) EXPECT_EQ(art.Find(name), nullptr) << name;
  }
  // Fifteen lookups give five warnings, so a failed name is remembered just as a found one is.
  EXPECT_EQ(log.Count(LogLevel::Warning), std::size(names));
  for (const char* name : names) EXPECT_TRUE(log.Has(LogLevel::Warning, name)) << name;
}

}  // namespace
}  // namespace kt
