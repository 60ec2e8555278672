/*
 * Checks that pictures rasterised ahead of time can stand in for their SVG without a visible
 * difference. Prepare turns an SVG into bytes, Decode accepts those bytes only beside the source
 * they were made from, AtLeast picks a raster by its side and Unpack makes a surface of it. The
 * tests of the cache write the same bytes into a second folder and read back a drawn pixel, so
 * that the colour or the texture's width tells which source was used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PictureCache.h"
#include "engine/render/PicturePreparer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// The two squares differ in their fill digits alone and have the same length in bytes, so refusing
// one for the other has to rest on content.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#FF0000"/></svg>)";
constexpr const char* kBlueSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#0000FF"/></svg>)";

// Compares w * 4 bytes of each row, so both surfaces must hold four bytes a pixel. Each one steps
// by its own pitch, which keeps padding at the row ends out of the comparison.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a.pixels) + y * a.pitch,
                    static_cast<const uint8_t*>(b.pixels) + y * b.pitch, static_cast<size_t>(a.w) * 4) != 0)
      return false;
  }
  return true;
}

// The colour a texture shows, drawn whole into a small target.
uint32_t ShownColour(OffscreenTarget& target, SDL_Texture* texture) {
  // Clearing to opaque black first means that a copy which draws nothing reads as black, not as
  // the colour left by an earlier call on the same target.
  SDL_SetRenderDrawColor(target.Sdl(), 0, 0, 0, 0xFF);
  SDL_RenderClear(target.Sdl());
  SDL_RenderCopy(target.Sdl(), texture, nullptr, nullptr);
  uint32_t pixel = 0;
  // One pixel inside the 4 x 4 targets used below. Its pitch is 4 bytes, and a failed read leaves
  // 0, which matches no expected colour because its alpha is 0.
  const SDL_Rect centre{2, 2, 1, 1};
  SDL_RenderReadPixels(target.Sdl(), &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel;
}

TEST(PreparedPicture, SidesHoldTheExactSizesOfTheWindowAndTheCanvasAndEveryStepUpToTheFile) {
  const std::vector<int> sides = PicturePreparer::Sides(300);
  ASSERT_FALSE(sides.empty());
  EXPECT_TRUE(std::is_sorted(sides.begin(), sides.end()));
  EXPECT_EQ(sides.front(), 1);
  // The top step cannot be below 300, since 300 itself is in this sorted list.
  EXPECT_EQ(sides.back(), PictureCache::StepFor(300));
  for (int exact : {200, 300}) EXPECT_NE(std::find(sides.begin(), sides.end(), exact), sides.end()) << exact;
  // Growing by a tenth gives 60 sizes, from 1 to about 277; the step the cache would pick for each
  // must be among the prepared sides, or that size would find no raster of its own.
  for (float pixels = 1; pixels <= 300; pixels *= 1.1f) {
    const int step = PictureCache::StepFor(pixels);
    EXPECT_NE(std::find(sides.begin(), sides.end(), step), sides.end()) << pixels;
  }
  // A picture larger than any texture is prepared up to the largest one.
  EXPECT_EQ(PicturePreparer::Sides(1e6f).back(), PictureCache::kMaxTextureSize);
}

// Takes two routes to the same pixels: prepared, decoded and unpacked on one side, rasterised
// straight from the SVG on the other. They must agree to the byte at every side.
TEST(PreparedPicture, EveryPreparedRasterIsThePictureRasterisedAtItsSize) {
  const std::string svg = test::SourcePath("content/art/test/swatch.svg");
  const std::optional<std::string> file = PicturePreparer::Prepare(svg);
  ASSERT_TRUE(file);
  const std::optional<std::string> source = FileSystem::ReadAll(svg);
  const std::optional<PreparedPicture> prepared = PreparedPicture::Decode(*file, *source);
  ASSERT_TRUE(prepared);
  const std::unique_ptr<ArtPiece> piece = ArtPiece::Load(svg, "swatch");
  ASSERT_TRUE(piece);
  EXPECT_EQ(prepared->Size(), piece->Size());
  for (const int side : PicturePreparer::Sides(200)) {
    // AtLeast may return a larger raster than asked, so the check on raster->side is what shows
    // that this very side was prepared.
    const PreparedPicture::Raster* raster = prepared->AtLeast(static_cast<float>(side));
    ASSERT_TRUE(raster) << side;
    EXPECT_EQ(raster->side, side);
    const SDL_Point size = piece->RasterSize(side);
    EXPECT_EQ(raster->width, size.x);
    EXPECT_EQ(raster->height, size.y);
    const SurfacePtr unpacked = PreparedPicture::Unpack(*raster);
    const SurfacePtr drawn = piece->Rasterize(size.x, size.y);
    ASSERT_TRUE(unpacked && drawn);
    EXPECT_TRUE(SamePixels(*unpacked, *drawn)) << side;
    EXPECT_EQ(raster->opaque, PictureCache::IsOpaque(drawn.get())) << side;
  }
  // Above the top step there is no raster to give, and the answer is null, not the largest one
  // enlarged.
  EXPECT_FALSE(prepared->AtLeast(PictureCache::StepFor(200) + 1.0f));
}

TEST(PreparedPicture, DamagedOrForeignFilesAreRefused) {
  const std::string source = kRedSquare;
  test::TempFolder folder;
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("red.svg"), source));
  const std::optional<std::string> file = PicturePreparer::Prepare(folder.File("red.svg"));
  ASSERT_TRUE(file);
  // The untouched file must decode first; otherwise the refusals below could come from something
  // other than the one change each case makes.
  ASSERT_TRUE(PreparedPicture::Decode(*file, source));

  // Writes the value lowest byte first into a copy of the file: 5000 is 0x1388 and becomes 88 13
  // 00 00.
  auto withWord = [&](size_t offset, uint32_t value) {
    std::string changed = *file;
    for (int i = 0; i < 4; ++i) changed[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return changed;
  };
  // The raster count sits at byte 24 and the first raster at 28. From there the cases reach its
  // side at 28, its width at 32 and its byte count at 44.
  constexpr size_t kCount = 8 + 4 * 4, kFirst = kCount + 4;  // after the magic and the header
  // A case changes the file or the source, not both. The cut at 20 bytes falls before the raster
  // count at 24, and the huge counts claim far more than the file holds, so they must be refused
  // from the numbers alone.
  const struct Case {
    const char* what;
    std::string file;
    std::string source;
  } cases[] = {
      {"made from another source", *file, kBlueSquare},
      {"its source one byte longer", *file, source + " "},
      {"no magic", "XX" + file->substr(2), source},
      {"empty", "", source},
      {"cut in its header", file->substr(0, 20), source},
      {"cut in its pixels", file->substr(0, file->size() - 1), source},
      {"with bytes after its pixels", *file + "x", source},
      {"too many rasters", withWord(kCount, 1u << 30), source},
      {"a raster of no side", withWord(kFirst, 0), source},
      {"a raster wider than any texture", withWord(kFirst + 4, 5000), source},
      {"a raster claiming more bytes than there are", withWord(kFirst + 16, 1u << 31), source},
  };
  for (const Case& c : cases) EXPECT_FALSE(PreparedPicture::Decode(c.file, c.source)) << c.what;

  // Pixels that do not unpack to the raster's size are reported, never shown.
  std::optional<PreparedPicture> prepared = PreparedPicture::Decode(*file, source);
  // Each of these two rasters has one fault: flipped bits in the middle of the packed bytes, or a
  // width of 7 given to pixels packed for 8 columns.
  PreparedPicture::Raster damaged = *prepared->AtLeast(8);
  damaged.compressed[damaged.compressed.size() / 2] ^= 0x5A;
  PreparedPicture::Raster wrongSize = *prepared->AtLeast(8);
  wrongSize.width = 7;
  // Capturing starts after the refused files, so the two warnings counted belong to the two Unpack
  // calls.
  test::LogCapture log;
  EXPECT_FALSE(PreparedPicture::Unpack(damaged));
  EXPECT_FALSE(PreparedPicture::Unpack(wrongSize));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(PreparedPicture, TheCacheDrawsAPreparedPictureOnlyWhileItsSourceIsUnchanged) {
  test::TempFolder art, prepared;
  ASSERT_TRUE(FileSystem::WriteAtomic(art.File("square.svg"), kRedSquare));
  const std::optional<std::string> file = PicturePreparer::Prepare(art.File("square.svg"));
  ASSERT_TRUE(file);
  // PreparedPathOf names the place from the folder and the art's file name; the bytes must lie
  // there for the cache to find them.
  ASSERT_TRUE(FileSystem::WriteAtomic(ArtLibrary::PreparedPathOf(prepared.Path(), "square.svg"), *file));
  OffscreenTarget target(4, 4);
  ASSERT_TRUE(target.Valid());
  {
    // The block destroys this cache before the art changes, so the second one starts with no red
    // texture in memory.
    PictureCache cache(target.Sdl(), art.Path(), prepared.Path());
    const PictureTexture red = cache.Get("square", {8, 8});
    ASSERT_TRUE(red.texture);
    EXPECT_FALSE(red.placeholder);
    EXPECT_TRUE(red.opaque);
    EXPECT_EQ(red.size, (Vec2{8, 8}));
    EXPECT_EQ(ShownColour(target, red.texture), 0xFFFF0000u);
  }
  // The art changed after it was prepared: the file itself is drawn.
  ASSERT_TRUE(FileSystem::WriteAtomic(art.File("square.svg"), kBlueSquare));
  // The prepared file on disk still holds the red raster. Blue can appear only if the cache
  // noticed that its source no longer matches.
  PictureCache cache(target.Sdl(), art.Path(), prepared.Path());
  const PictureTexture blue = cache.Get("square", {8, 8});
  ASSERT_TRUE(blue.texture);
  EXPECT_EQ(ShownColour(target, blue.texture), 0xFF0000FFu);
}

TEST(PreparedPicture, ASizeThatWasNotPreparedIsRasterisedFromTheSvg) {
  test::TempFolder art, prepared;
  ASSERT_TRUE(FileSystem::WriteAtomic(art.File("square.svg"), kRedSquare));
  const std::optional<std::string> file = PicturePreparer::Prepare(art.File("square.svg"));
  ASSERT_TRUE(file);
  ASSERT_TRUE(FileSystem::WriteAtomic(ArtLibrary::PreparedPathOf(prepared.Path(), "square.svg"), *file));
  OffscreenTarget target(4, 4);
  PictureCache cache(target.Sdl(), art.Path(), prepared.Path());
  // Far beyond the largest prepared side (8): drawn from the document, at the size asked.
  const PictureTexture large = cache.Get("square", {64, 64});
  ASSERT_TRUE(large.texture);
  // Red alone would not settle it, as an 8-pixel raster stretched to 64 is red too. The texture's
  // own width is the telling part.
  int width = 0;
  SDL_QueryTexture(large.texture, nullptr, nullptr, &width, nullptr);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(ShownColour(target, large.texture), 0xFFFF0000u);
}

}  // namespace
}  // namespace kt
