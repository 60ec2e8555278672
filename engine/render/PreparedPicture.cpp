/*
 * Packs rasters of one picture into a byte string and reads them back, checking every field before
 * it is used. Compress turns a surface into a raster's zstd bytes, and Encode writes a header, a
 * table of raster entries and then the compressed blocks. Decode parses the same order, refusing
 * the whole file at the first mismatch, and leaves the pixels compressed. AtLeast then picks a
 * raster by size and Unpack expands that one into a new surface, so damage inside a block shows up
 * only there.
 */
#include "engine/render/PreparedPicture.h"

#include <SDL.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/platform/Log.h"

namespace kt {
namespace {

// Encode and Decode share this layout, so a change to the order or meaning of the fields needs a
// different magic, or older files would be misread.
constexpr std::string_view kMagic = "KTPRPIC1";
constexpr uint32_t kMaxRasters = 64;
// Bounds what Unpack allocates for a decoded raster: 4096 x 4096 x 4 bytes is 64 MiB.
constexpr int kMaxSide = 4096;
constexpr int kCompressionLevel = 9;

void Put(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The bit pattern is stored, so the float comes back exactly.
void PutFloat(std::string& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Put(out, bits);
}

// Reads little-endian words from the front of a file, failing once past its end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Goes from the highest byte down: 01 02 00 00 gives 0x0201, or 513. On failure nothing is
  // consumed.
  bool Word(uint32_t& value) {
    if (bytes_.size() < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes_[i]);
    bytes_.remove_prefix(4);
    return true;
  }
  bool Float(float& value) {
    uint32_t bits = 0;
    if (!Word(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  // The view points into the file's bytes, so it must be copied to outlive them.
  bool Bytes(size_t count, std::string_view& out) {
    if (bytes_.size() < count) return false;
    out = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

uint32_t Checksum(std::string_view bytes) {
  return SDL_crc32(0, bytes.data(), bytes.size());
}

// Tested while still unsigned, so a huge word cannot turn negative when cast to int.
bool InRange(uint32_t value) {
  return value >= 1 && value <= static_cast<uint32_t>(kMaxSide);
}

}  // namespace

std::string PreparedPicture::Encode(std::string_view source, Vec2 size, const std::vector<Raster>& rasters) {
  std::string out(kMagic);
  Put(out, static_cast<uint32_t>(source.size()));
  Put(out, Checksum(source));
  PutFloat(out, size.x);
  PutFloat(out, size.y);
  Put(out, static_cast<uint32_t>(rasters.size()));
  // The whole table precedes the blocks: with two rasters the first block starts at byte 8 + 20 +
  // 2 x 20 = 68.
  for (const Raster& raster : rasters) {
    Put(out, static_cast<uint32_t>(raster.side));
    Put(out, static_cast<uint32_t>(raster.width));
    Put(out, static_cast<uint32_t>(raster.height));
    Put(out, raster.opaque ? 1 : 0);
    Put(out, static_cast<uint32_t>(raster.compressed.size()));
  }
  for (const Raster& raster : rasters) out += raster.compressed;
  return out;
}

std::optional<PreparedPicture> PreparedPicture::Decode(std::string_view file, std::string_view source) {
  if (!file.starts_with(kMagic)) return std::nullopt;
  Reader reader(file.substr(kMagic.size()));
  uint32_t length = 0, checksum = 0, count = 0;
  PreparedPicture picture;
  if (!reader.Word(length) || !reader.Word(checksum) || !reader.Float(picture.size_.x) ||
      !reader.Float(picture.size_.y) || !reader.Word(count))
    return std::nullopt;
  // The length is compared first, so a source of another size is refused without computing its
  // checksum.
  if (length != source.size() || checksum != Checksum(source)) return std::nullopt;
  // Written as a negated test so that NaN sizes are refused too. The count must be checked before
  // the vectors below are sized by it.
  if (!(picture.size_.x > 0 && picture.size_.y > 0) || count > kMaxRasters) return std::nullopt;
  std::vector<uint32_t> lengths(count);
  picture.rasters_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    Raster& raster = picture.rasters_[i];
    uint32_t side = 0, width = 0, height = 0, flags = 0;
    if (!reader.Word(side) || !reader.Word(width) || !reader.Word(height) || !reader.Word(flags) ||
        !reader.Word(lengths[i]))
      return std::nullopt;
    if (!InRange(side) || !InRange(width) || !InRange(height) || flags > 1) return std::nullopt;
    raster.side = static_cast<int>(side);
    raster.width = static_cast<int>(width);
    raster.height = static_cast<int>(height);
    raster.opaque = flags == 1;
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view compressed;
    // A length larger than what is left fails here, before anything is allocated for it.
    if (!reader.Bytes(lengths[i], compressed)) return std::nullopt;
    picture.rasters_[i].compressed.assign(compressed);
  }
  // Leftover bytes mean the table and the blocks disagree.
  if (!reader.AtEnd()) return std::nullopt;
  // AtLeast takes the first match, so it depends on this order; Encode keeps whatever order it was
  // given.
  std::sort(picture.rasters_.begin(), picture.rasters_.end(),
            [](const Raster& a, const Raster& b) { return a.side < b.side; });
  return picture;
}

std::optional<PreparedPicture::Raster> PreparedPicture::Compress(int side, const SDL_Surface& pixels,
                                                                 bool opaque) {
  // Rows must be packed without padding, as the pixels are compressed as one run: a width of 100
  // needs a pitch of 400.
  if (pixels.format->format != SDL_PIXELFORMAT_ARGB8888 || pixels.pitch != pixels.w * 4) return std::nullopt;
  const size_t bytes = static_cast<size_t>(pixels.pitch) * pixels.h;
  // Room for the worst case, so incompressible pixels still fit; the string is cut to the written
  // length afterwards.
  Raster raster{side, pixels.w, pixels.h, opaque, std::string(ZSTD_compressBound(bytes), '\0')};
  // With a checksum, damaged pixels fail to unpack instead of showing.
  const std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!context ||
      ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kCompressionLevel)) ||
      ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1)))
    return std::nullopt;
  const size_t written =
      ZSTD_compress2(context.get(), raster.compressed.data(), raster.compressed.size(), pixels.pixels, bytes);
  if (ZSTD_isError(written)) return std::nullopt;
  raster.compressed.resize(written);
  return raster;
}

// With sides 256, 512 and 1024, asking for 300 gives 512. The pointer is into this picture's own
// list and must not outlive it.
const PreparedPicture::Raster* PreparedPicture::AtLeast(float side) const {
  for (const Raster& raster : rasters_) {
    if (raster.side >= side) return &raster;
  }
  return nullptr;
}

SurfacePtr PreparedPicture::Unpack(const Raster& raster) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_ARGB8888));
  // The pixels are unpacked straight into the surface, so its rows must be packed just as Compress
  // required.
  if (!surface || surface->pitch != raster.width * 4) {
    Log::Warning("a prepared picture has no room at " + std::to_string(raster.width) + "x" +
                 std::to_string(raster.height));
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(surface->pitch) * surface->h;
  const size_t unpacked =
      ZSTD_decompress(surface->pixels, bytes, raster.compressed.data(), raster.compressed.size());
  // A block that holds too many bytes is a zstd error; one that holds too few unpacks without
  // error, so the size is compared as well.
  if (ZSTD_isError(unpacked) || unpacked != bytes) {
    Log::Warning("a prepared picture of " + std::to_string(raster.width) + "x" +
                 std::to_string(raster.height) + " is damaged");
    return nullptr;
  }
  return surface;
}

}  // namespace kt
